# Shared by the MinGW-w64 toolchain files, which set CMAKE_SYSTEM_PROCESSOR,
# TOOLCHAIN_PREFIX and, for the plug-in's own build, TOOLCHAIN_THREADS first:
# Debian's cross compilers, and the programs they make run under Wine.
#   posix  (the presets') links the posix thread library winpthreads into
#          every program; GoogleTest needs it
#   win32  links no thread library: the plug-in, which starts no thread and
#          takes no lock, is built so, since winpthreads keeps a
#          thread-local storage slot of the player's process for every load
set(CMAKE_SYSTEM_NAME Windows)
if(NOT TOOLCHAIN_THREADS)
  set(TOOLCHAIN_THREADS posix)
endif()

set(CMAKE_C_COMPILER ${TOOLCHAIN_PREFIX}-gcc-${TOOLCHAIN_THREADS})
set(CMAKE_CXX_COMPILER ${TOOLCHAIN_PREFIX}-g++-${TOOLCHAIN_THREADS})
set(CMAKE_RC_COMPILER ${TOOLCHAIN_PREFIX}-windres)
set(CMAKE_OBJDUMP ${TOOLCHAIN_PREFIX}-objdump)

set(CMAKE_FIND_ROOT_PATH /usr/${TOOLCHAIN_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# ctest and test discovery run Windows executables through this wrapper, in
# the build's own throwaway Wine prefix, made on first use.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh --prefix=${CMAKE_BINARY_DIR}/wineprefix
    --machine=${CMAKE_SYSTEM_PROCESSOR})
