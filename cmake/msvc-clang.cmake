# Cross-compiling for Windows in the host's own C++ ABI (Microsoft's) with clang 14 and lld-link, as
# Debian has them: clang in MSVC mode against the Windows and C runtime headers of libwine-dev. There
# is no C++ standard library for that target, and no C runtime import library: the project makes the
# import libraries it links against with llvm-dlltool (windows/msvc/CMakeLists.txt).
# Not used directly: msvc-clang-x86.cmake and msvc-clang-x64.cmake set RIDER_MSVC_TRIPLE and include it.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET ${RIDER_MSVC_TRIPLE})
set(CMAKE_CXX_COMPILER_TARGET ${RIDER_MSVC_TRIPLE})
set(CMAKE_LINKER lld-link)
set(CMAKE_AR llvm-ar)
set(CMAKE_RC_COMPILER llvm-rc)
set(CMAKE_MT llvm-mt)
find_program(RIDER_DLLTOOL NAMES llvm-dlltool llvm-dlltool-14 REQUIRED)

# The compiler checks compile only: nothing links without the import libraries the project makes.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

# Only clang's own headers (stddef.h, stdarg.h, the intrinsics) and wine's Windows and C runtime
# headers; never the build machine's. _MSVCR_VER=0: the C runtime is msvcrt.dll, not the universal one.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-resource-dir
                OUTPUT_VARIABLE RIDER_CLANG_RESOURCE_DIR OUTPUT_STRIP_TRAILING_WHITESPACE)
set(RIDER_WINE_INCLUDE /usr/include/wine/wine)
set(RIDER_MSVC_FLAGS "-nostdinc -isystem ${RIDER_CLANG_RESOURCE_DIR}/include \
-isystem ${RIDER_WINE_INCLUDE}/msvcrt -isystem ${RIDER_WINE_INCLUDE}/windows -D_MSVCR_VER=0 \
-fno-exceptions -fno-rtti")
# Wine's winnt.h defines these intrinsics as inline functions; clang 14 has them built in and refuses
# a definition, so wine's get another name (nothing here calls them).
foreach(intrinsic IN LISTS RIDER_MSVC_WINE_INTRINSICS)
  string(APPEND RIDER_MSVC_FLAGS " -D${intrinsic}=rider_wine${intrinsic}")
endforeach()
set(CMAKE_C_FLAGS_INIT "${RIDER_MSVC_FLAGS}")
set(CMAKE_CXX_FLAGS_INIT "${RIDER_MSVC_FLAGS}")
# The project links with lld-link itself, with /nodefaultlib (windows/msvc/CMakeLists.txt).

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
