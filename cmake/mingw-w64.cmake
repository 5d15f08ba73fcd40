# Cross-compiles for 64-bit Windows with Debian's mingw-w64 (g++-mingw-w64-x86-64):
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
# The posix thread model gives the standard library its threads; everything is linked
# statically, so the programs need no DLL beside them on a bare Windows.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
# The import library would pull in zlib1.dll; the archive links it in.
set(ZLIB_USE_STATIC_LIBS ON)

# Tests and build steps that run a built program run it under Wine, in the prefix that
# tools/setup.sh makes.
find_program(KANOKPAD_WINE wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
if(KANOKPAD_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${KANOKPAD_WINE})
endif()
