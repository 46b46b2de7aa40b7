# Emscripten's GLUT for the canvas and the keys, and our own immediate-mode GL over WebGL (gl.cpp):
# roessler_toolkit_headers for the libraries that call them (emscripten's own headers),
# roessler_toolkit for the programs that link them, roessler_platform for src/web/.
add_library(roessler_toolkit_headers INTERFACE)
# Our code optimised across its files at the link: the rasteriser's points and the scene's
# colours go into the GL layer, and the scene's points into the projection, with no call between
# them (a pass a fifth sooner). -flto only as our files compile: Debian's emscripten has no such
# build of its own libraries, which -flto at the link would ask for, and the linker optimises our
# part all the same. The unit tests run the code so built.
target_compile_options(roessler_flags INTERFACE -flto)
if(ROESSLER_UNIT_ONLY)
  return()
endif()
add_library(roessler_toolkit STATIC ${CMAKE_CURRENT_LIST_DIR}/gl.cpp)
target_link_libraries(roessler_toolkit PRIVATE roessler_flags)
# For a page: exit() ends the runtime, so that the page hears of it and the toolkit lets go of the
# keys; the script is for browsers only.
target_link_options(roessler_toolkit INTERFACE -sEXIT_RUNTIME=1 -sENVIRONMENT=web)
# gl.cpp uses WebGL 1 alone: no extension is asked for, which spares the start some 40 queries of
# the context (a tenth of a second on a phone's CPU).
target_link_options(roessler_toolkit INTERFACE -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0)
# The allocator for the few bytes that the runtime asks for (the GL strings): emmalloc is a fifth
# of the default's code.
target_link_options(roessler_toolkit INTERFACE -sMALLOC=emmalloc)
# The standard streams go straight to the page (stdio.js), with no file system under them.
target_link_options(roessler_toolkit INTERFACE -sFILESYSTEM=0
                                               --js-library=${CMAKE_CURRENT_LIST_DIR}/stdio.js)
set_property(TARGET roessler_toolkit APPEND PROPERTY INTERFACE_LINK_DEPENDS
             ${CMAKE_CURRENT_LIST_DIR}/stdio.js)

add_library(roessler_platform STATIC ${CMAKE_CURRENT_LIST_DIR}/window.cpp
                                     ${CMAKE_CURRENT_LIST_DIR}/reading.cpp
                                     ${CMAKE_CURRENT_LIST_DIR}/page.cpp)
target_link_libraries(roessler_platform PUBLIC roessler_state)
# The help's last words: the page takes no options, so no one asks for the help there, but the
# program's start-up is the same everywhere.
target_compile_definitions(roessler_platform INTERFACE
                           "ROESSLER_MORE_HELP=\"More on the page, under the picture.\"")
# The page calls page.cpp's functions; nothing in the program does. The wraps: window.cpp.
target_link_options(roessler_platform INTERFACE -Wl,--wrap=exit -Wl,--wrap=glutCreateWindow
  -Wl,--wrap=atof -Wl,--wrap=scanf
  -sEXPORTED_FUNCTIONS=_main,_page_c,_page_elevation,_page_azimuth)
