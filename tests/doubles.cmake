# Drawing without a window, for the tests and for the tools that draw the committed icons: the
# recording OpenGL double, the one replacement of rand for everything that needs fixed draws, and
# the picture that the program's own drawing pass makes through the double.
# Built only for what links them.
set(tests ${CMAKE_CURRENT_LIST_DIR})
add_library(gl_double STATIC EXCLUDE_FROM_ALL ${tests}/gl_double.cpp)
target_include_directories(gl_double PUBLIC ${tests})
target_link_libraries(gl_double PUBLIC roessler_state roessler_toolkit_headers)

add_library(draws STATIC EXCLUDE_FROM_ALL ${tests}/draws.cpp)
target_include_directories(draws PUBLIC ${tests})
target_link_libraries(draws PUBLIC roessler_flags)

add_library(predict STATIC EXCLUDE_FROM_ALL ${tests}/predict.cpp)
target_link_libraries(predict PUBLIC roessler_shell gl_double draws)
