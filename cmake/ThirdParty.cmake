# libjpeg and giflib as two imported targets, project::jpeg and project::gif, whatever the platform.
# Natively they come from the system; for Windows, scripts/build-win32-libs.sh cross-builds them
# into build/deps/win32 (i686) or build/deps/win64 (x86-64) from Debian's source packages.
# libvips (project::vips) is the show builder's image library: the system's natively, the
# prebuilt Windows DLL for showpack.exe (PROJECT_SHOWPACK_WINDOWS, cmake/WindowsVips.cmake).
if(WIN32)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(default_deps "${PROJECT_SOURCE_DIR}/build/deps/win64")
  else()
    set(default_deps "${PROJECT_SOURCE_DIR}/build/deps/win32")
  endif()
  set(PROJECT_WIN32_DEPS "${default_deps}" CACHE PATH "Cross-built libraries")
  foreach(lib jpeg gif)
    if(NOT EXISTS "${PROJECT_WIN32_DEPS}/lib/lib${lib}.a")
      message(FATAL_ERROR "lib${lib}.a missing in ${PROJECT_WIN32_DEPS}: run scripts/build-win32-libs.sh first")
    endif()
    add_library(project::${lib} STATIC IMPORTED GLOBAL)
    set_target_properties(project::${lib} PROPERTIES
      IMPORTED_LOCATION "${PROJECT_WIN32_DEPS}/lib/lib${lib}.a"
      INTERFACE_INCLUDE_DIRECTORIES "${PROJECT_WIN32_DEPS}/include")
  endforeach()
  # Doubles must be plain doubles on both builds; long double stays the x87 80-bit type.
  add_compile_options(-msse2 -mfpmath=sse)
  add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601 WINVER=0x0601)
  if(PROJECT_SHOWPACK_WINDOWS)
    include(cmake/WindowsVips.cmake)
  endif()
else()
  find_package(JPEG REQUIRED)
  find_package(GIF REQUIRED)
  add_library(project::jpeg INTERFACE IMPORTED GLOBAL)
  target_link_libraries(project::jpeg INTERFACE JPEG::JPEG)
  add_library(project::gif INTERFACE IMPORTED GLOBAL)
  target_link_libraries(project::gif INTERFACE GIF::GIF)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(VIPS REQUIRED IMPORTED_TARGET vips-cpp)
  add_library(project::vips INTERFACE IMPORTED GLOBAL)
  target_link_libraries(project::vips INTERFACE PkgConfig::VIPS)
  if(NOT PROJECT_FUZZ)
    find_package(GTest REQUIRED)
    find_package(benchmark REQUIRED)
    include(GoogleTest)
  endif()
endif()
