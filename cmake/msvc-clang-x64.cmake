# 64-bit Windows (x86-64) in the host's C++ ABI: see msvc-clang.cmake.
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(RIDER_MSVC_TRIPLE x86_64-pc-windows-msvc)
set(RIDER_MSVC_WINE_INTRINSICS _InterlockedCompareExchange128)
include(${CMAKE_CURRENT_LIST_DIR}/msvc-clang.cmake)
