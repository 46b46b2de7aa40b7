# Drawing without a window, for the tools that write committed files (the icons, the gallery's
# labels), for the benchmarks and for the tests: the recording OpenGL (the few calls that the
# program's libraries make, recorded, and their points drawn into a frame buffer in memory as the
# driver would draw them), the one replacement of rand for everything that needs fixed draws, the
# program state set as start-up sets it, and the picture that the program's own drawing pass
# makes through the recording OpenGL. The tests use it as their OpenGL double; none of it is ever
# part of the program. Built only for what links them.
set(offscreen ${CMAKE_CURRENT_LIST_DIR})
add_library(offscreen_state INTERFACE) # model.h
target_include_directories(offscreen_state INTERFACE ${offscreen})
target_link_libraries(offscreen_state INTERFACE roessler_state)

add_library(gl_double STATIC EXCLUDE_FROM_ALL ${offscreen}/gl_double.cpp)
target_link_libraries(gl_double PUBLIC offscreen_state roessler_toolkit_headers)

add_library(draws STATIC EXCLUDE_FROM_ALL ${offscreen}/draws.cpp)
target_include_directories(draws PUBLIC ${offscreen})
target_link_libraries(draws PUBLIC roessler_flags)

add_library(predict STATIC EXCLUDE_FROM_ALL ${offscreen}/predict.cpp)
target_link_libraries(predict PUBLIC roessler_shell gl_double draws)
