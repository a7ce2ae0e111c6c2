# libvips for showpack.exe (project::vips on Windows x86-64): the prebuilt DLL of
# @img/sharp-libvips-win32-x64 and the headers and vips8 C++ wrapper of @img/sharp-libvips-dev,
# both fetched by scripts/fetch-win64-vips.sh into build/deps/vips-win64. The DLL exports C
# only, so the C++ wrapper is compiled here, with this compiler.
if(NOT CMAKE_SIZEOF_VOID_P EQUAL 8)
  message(FATAL_ERROR "showpack.exe is built for x86-64 only (the prebuilt libvips is 64-bit): use the showpack-win64 preset")
endif()
set(PROJECT_WIN64_VIPS "${PROJECT_SOURCE_DIR}/build/deps/vips-win64" CACHE PATH "Unpacked Windows libvips packages")
set(vips_dll_package "${PROJECT_WIN64_VIPS}/win32-x64")
set(vips_dev_package "${PROJECT_WIN64_VIPS}/dev")
foreach(needed "${vips_dll_package}/lib/libvips.lib" "${vips_dev_package}/cplusplus/VImage.cpp")
  if(NOT EXISTS "${needed}")
    message(FATAL_ERROR "${needed} missing: run scripts/fetch-win64-vips.sh first")
  endif()
endforeach()
set(PROJECT_WIN64_VIPS_DLL "${vips_dll_package}/lib/libvips-42.dll" CACHE INTERNAL "")

# VImage.cpp includes vips-operators.cpp itself.
add_library(vips_cpp STATIC
  ${vips_dev_package}/cplusplus/VImage.cpp
  ${vips_dev_package}/cplusplus/VError.cpp
  ${vips_dev_package}/cplusplus/VConnection.cpp
  ${vips_dev_package}/cplusplus/VInterpolate.cpp
  ${vips_dev_package}/cplusplus/VRegion.cpp)
# The dev package's include folder also holds other libraries' headers (mozjpeg's jpeglib.h
# among them), so only vips/ is taken from it, through the folder the fetch script assembles.
target_include_directories(vips_cpp SYSTEM PUBLIC
  "${PROJECT_WIN64_VIPS}/include"
  "${vips_dev_package}/include/glib-2.0"
  "${vips_dll_package}/lib/glib-2.0/include")
target_link_libraries(vips_cpp PUBLIC "${vips_dll_package}/lib/libvips.lib")
add_library(project::vips ALIAS vips_cpp)
