# Our own GLUT for the canvas and the keys (toolkit.js), and immediate-mode GL over WebGL (gl.cpp):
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
# Our printf, fprintf and snprintf calls stay theirs, for the link to wrap (window.cpp): the
# compiler would otherwise make those without a double the C library's integer-only variants.
target_compile_options(roessler_flags INTERFACE -fno-builtin-printf -fno-builtin-fprintf
                                                -fno-builtin-snprintf)
add_library(roessler_toolkit STATIC ${CMAKE_CURRENT_LIST_DIR}/gl.cpp)
target_link_libraries(roessler_toolkit PRIVATE roessler_flags)
# A WebAssembly module of its own, with no script of emscripten's: its imports are the page's
# toolkit (toolkit.js, which site.cmake puts into the program's script), GLUT, the GL layer's
# WebGL calls and WASI's system calls for the C library.
target_link_options(roessler_toolkit INTERFACE -sSTANDALONE_WASM)
# The allocator for what the test build's draws keep: emmalloc is a fifth of the default's code.
target_link_options(roessler_toolkit INTERFACE -sMALLOC=emmalloc)

add_library(roessler_platform STATIC ${CMAKE_CURRENT_LIST_DIR}/window.cpp
                                     ${CMAKE_CURRENT_LIST_DIR}/reading.cpp
                                     ${CMAKE_CURRENT_LIST_DIR}/printing.cpp
                                     ${CMAKE_CURRENT_LIST_DIR}/page.cpp)
target_link_libraries(roessler_platform PUBLIC roessler_state)
# Run once or a few times at the start, never in a pass: made as small as they can be.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/window.cpp ${CMAKE_CURRENT_LIST_DIR}/reading.cpp
                            ${CMAKE_CURRENT_LIST_DIR}/printing.cpp PROPERTIES COMPILE_OPTIONS -Oz)
# The help's last words: the page takes no options, so no one asks for the help there, but the
# program's start-up is the same everywhere.
target_compile_definitions(roessler_platform INTERFACE
                           "ROESSLER_MORE_HELP=\"More on the page, under the picture.\"")
# The page calls page.cpp's functions; nothing in the program does. The wraps: window.cpp.
target_link_options(roessler_platform INTERFACE -Wl,--wrap=glutCreateWindow
  -Wl,--wrap=atof -Wl,--wrap=scanf -Wl,--wrap=printf -Wl,--wrap=fprintf -Wl,--wrap=snprintf
  -sEXPORTED_FUNCTIONS=_page_c,_page_elevation,_page_azimuth)
