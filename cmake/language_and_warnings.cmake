# What every project of the tree compiles with: C++17 without extensions, -Wall -Wextra, and -Werror
# when RIDER_WERROR is on (as the test command sets it).
set(CMAKE_CXX_STANDARD 17)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

option(RIDER_WERROR "Treat warnings as errors" OFF)
add_compile_options(-Wall -Wextra)
if(RIDER_WERROR)
  add_compile_options(-Werror)
endif()
