# MinGW-w64 cross toolchain for Windows, included by the per-architecture files once they have set
# TINTARA_TRIPLE and CMAKE_SYSTEM_PROCESSOR. The posix thread model gives std::mutex, which GoogleTest needs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER   ${TINTARA_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TINTARA_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER  ${TINTARA_TRIPLE}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${TINTARA_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
