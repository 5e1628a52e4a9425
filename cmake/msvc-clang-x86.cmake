# 32-bit Windows (i686) in the host's C++ ABI: see msvc-clang.cmake.
set(CMAKE_SYSTEM_PROCESSOR x86)
set(RIDER_MSVC_TRIPLE i686-pc-windows-msvc)
set(RIDER_MSVC_WINE_INTRINSICS
  _InterlockedAnd64 _InterlockedCompareExchangePointer _InterlockedDecrement64 _InterlockedExchangeAdd64
  _InterlockedExchangePointer _InterlockedIncrement64 _InterlockedOr64 _InterlockedXor64)
include(${CMAKE_CURRENT_LIST_DIR}/msvc-clang.cmake)
