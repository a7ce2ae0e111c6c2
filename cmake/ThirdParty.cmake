# libjpeg and giflib as two imported targets, project::jpeg and project::gif, whatever the platform.
# Natively they come from the system; for Windows, scripts/build-win32-libs.sh cross-builds them
# into build/deps/win32 from Debian's source packages.
if(WIN32)
  set(PROJECT_WIN32_DEPS "${PROJECT_SOURCE_DIR}/build/deps/win32" CACHE PATH "Cross-built libraries")
  foreach(lib jpeg gif)
    if(NOT EXISTS "${PROJECT_WIN32_DEPS}/lib/lib${lib}.a")
      message(FATAL_ERROR "lib${lib}.a missing: run scripts/build-win32-libs.sh first")
    endif()
    add_library(project::${lib} STATIC IMPORTED GLOBAL)
    set_target_properties(project::${lib} PROPERTIES
      IMPORTED_LOCATION "${PROJECT_WIN32_DEPS}/lib/lib${lib}.a"
      INTERFACE_INCLUDE_DIRECTORIES "${PROJECT_WIN32_DEPS}/include")
  endforeach()
  # Doubles must be plain doubles on both builds; long double stays the x87 80-bit type.
  add_compile_options(-msse2 -mfpmath=sse)
  add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601 WINVER=0x0601)
else()
  find_package(JPEG REQUIRED)
  find_package(GIF REQUIRED)
  add_library(project::jpeg INTERFACE IMPORTED GLOBAL)
  target_link_libraries(project::jpeg INTERFACE JPEG::JPEG)
  add_library(project::gif INTERFACE IMPORTED GLOBAL)
  target_link_libraries(project::gif INTERFACE GIF::GIF)
  if(NOT PROJECT_FUZZ)
    find_package(GTest REQUIRED)
    find_package(benchmark REQUIRED)
    include(GoogleTest)
  endif()
endif()
