# Cross build of tabulon.exe for 64-bit Windows with mingw-w64, POSIX thread
# model (std::thread and std::mutex over winpthread).
#
#   cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TABULON_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TABULON_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TABULON_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${TABULON_MINGW_PREFIX}-windres)

# Libraries and headers come from the cross tree only; the build machine's
# programs stay usable.
set(CMAKE_FIND_ROOT_PATH /usr/${TABULON_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# zlib goes into the program itself, so no DLL has to sit beside it.
set(ZLIB_USE_STATIC_LIBS ON)
