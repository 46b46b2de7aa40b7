# Child processes and the preload library's log of passes, for the end-to-end tests and the
# benchmarks, which drive the real viewer; never part of the program. Built only for what links it.
add_library(processes STATIC EXCLUDE_FROM_ALL ${CMAKE_CURRENT_LIST_DIR}/processes.cpp)
target_include_directories(processes PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(processes PUBLIC roessler_flags)
