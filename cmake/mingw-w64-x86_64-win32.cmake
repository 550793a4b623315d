# The plug-in for 64-bit Windows, with no thread library in it: the
# mingw preset's build makes it with this toolchain, in a build of its own.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TOOLCHAIN_PREFIX x86_64-w64-mingw32)
set(TOOLCHAIN_THREADS win32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
