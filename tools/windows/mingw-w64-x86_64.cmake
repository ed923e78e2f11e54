# Cross-builds for 64-bit Windows with Debian's MinGW-w64 compilers (posix threads). Libraries
# and packages are looked up only under the MinGW root and under the prefixes listed in the
# environment variable ZENTAVO_MINGW_PREFIX (separated by ';'), where tools/windows.sh installs
# Qt, libjpeg-turbo and GoogleTest built for Windows; programs are the build machine's own.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZENTAVO_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZENTAVO_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZENTAVO_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${ZENTAVO_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ZENTAVO_MINGW_TRIPLE} $ENV{ZENTAVO_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config would otherwise offer the build machine's own libraries.
set(ENV{PKG_CONFIG_LIBDIR} /usr/${ZENTAVO_MINGW_TRIPLE}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
