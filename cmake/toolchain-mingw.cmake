# mingw-w64 cross toolchain. MINGW_TRIPLET picks the target: i686-w64-mingw32 (the product's
# 32-bit programs, the default) or x86_64-w64-mingw32 (the same programs for 64-bit Wine).
# MINGW_THREADS picks Debian's thread variant of the compilers: empty (the system default),
# "posix" (std::thread and std::mutex, which showpack.exe needs) or "win32".
if(NOT MINGW_TRIPLET)
  set(MINGW_TRIPLET i686-w64-mingw32)
endif()
if(MINGW_THREADS)
  set(mingw_compiler_suffix -${MINGW_THREADS})
endif()
# Try-compile projects configure with a fresh cache; hand the choices on to them.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES MINGW_TRIPLET MINGW_THREADS)

set(CMAKE_SYSTEM_NAME Windows)
if(MINGW_TRIPLET MATCHES "^x86_64")
  set(CMAKE_SYSTEM_PROCESSOR AMD64)
else()
  set(CMAKE_SYSTEM_PROCESSOR x86)
endif()
set(CMAKE_C_COMPILER ${MINGW_TRIPLET}-gcc${mingw_compiler_suffix})
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLET}-g++${mingw_compiler_suffix})
set(CMAKE_RC_COMPILER ${MINGW_TRIPLET}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
