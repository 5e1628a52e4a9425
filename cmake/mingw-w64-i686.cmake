# Cross-compiling for 32-bit Windows with Debian's mingw-w64 (g++-mingw-w64-i686): see mingw-w64.cmake.
set(CMAKE_SYSTEM_PROCESSOR x86)
set(RIDER_MINGW_PREFIX i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
