# The allocation counter (allocation_counter.h) of the tests and the benchmarks. It replaces the process's
# allocator entry points: an object library, so that it is linked into exactly the executables that
# name it.
add_library(rider_allocation_counter OBJECT ${CMAKE_CURRENT_LIST_DIR}/allocation_counter.cpp)
target_include_directories(rider_allocation_counter PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(rider_allocation_counter PUBLIC ${CMAKE_DL_LIBS})
