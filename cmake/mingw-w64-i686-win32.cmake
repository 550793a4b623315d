# The plug-in for 32-bit Windows, with no thread library in it: the
# mingw-x86 preset's build makes it with this toolchain, in a build of its own.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(TOOLCHAIN_PREFIX i686-w64-mingw32)
set(TOOLCHAIN_THREADS win32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
