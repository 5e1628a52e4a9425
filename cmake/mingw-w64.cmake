# Cross-compiling for Windows with Debian's mingw-w64: 64-bit (g++-mingw-w64-x86-64) unless
# mingw-w64-i686.cmake chose 32-bit (g++-mingw-w64-i686) before including this. The posix thread
# model's compiler, because it is the one that gives std::thread and friends to every C++ header.
set(CMAKE_SYSTEM_NAME Windows)
if(NOT DEFINED RIDER_MINGW_PREFIX)
  set(CMAKE_SYSTEM_PROCESSOR x86_64)
  set(RIDER_MINGW_PREFIX x86_64-w64-mingw32)
endif()

find_program(RIDER_MINGW_CXX NAMES ${RIDER_MINGW_PREFIX}-g++-posix ${RIDER_MINGW_PREFIX}-g++ REQUIRED)
find_program(RIDER_MINGW_CC NAMES ${RIDER_MINGW_PREFIX}-gcc-posix ${RIDER_MINGW_PREFIX}-gcc REQUIRED)
set(CMAKE_C_COMPILER ${RIDER_MINGW_CC})
set(CMAKE_CXX_COMPILER ${RIDER_MINGW_CXX})
set(CMAKE_RC_COMPILER ${RIDER_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${RIDER_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
