# For the tests under wine or in the browser only, never packed: the viewer with its draws fixed
# (draws.cpp reads them from ROESSLER_TEST_DRAWS), as the end-to-end tests on Linux fix the real
# viewer's with a preloaded library (preload.cpp). Included by the Windows and web builds, which
# build it without the tests: scripts/windows and scripts/web make it for the wine and browser
# rows.
add_executable(roessler_fixed ${PROJECT_SOURCE_DIR}/src/shell/main.cpp
                              ${PROJECT_SOURCE_DIR}/tools/offscreen/draws.cpp)
target_link_libraries(roessler_fixed PRIVATE roessler_shell roessler_platform roessler_toolkit)
