# freeglut, OpenGL and X from the system: roessler_toolkit_headers for the libraries that call
# them, roessler_toolkit for the programs that link them, roessler_platform for src/x11/.
# For cross builds of the unit tests only the headers are needed, from ROESSLER_GL_HEADERS.
add_library(roessler_toolkit_headers INTERFACE)
if(ROESSLER_UNIT_ONLY)
  target_include_directories(roessler_toolkit_headers INTERFACE ${ROESSLER_GL_HEADERS})
  return()
endif()
find_package(OpenGL REQUIRED COMPONENTS OpenGL)
find_package(GLUT REQUIRED)
find_package(X11 REQUIRED)
target_include_directories(roessler_toolkit_headers INTERFACE ${OPENGL_INCLUDE_DIR}
                                                              ${GLUT_INCLUDE_DIR})
# The program calls OpenGL only, never GLX (freeglut makes the context): libOpenGL alone, so that
# the package does not depend on libGLX, which freeglut brings in itself.
add_library(roessler_toolkit INTERFACE)
target_link_libraries(roessler_toolkit INTERFACE GLUT::GLUT OpenGL::OpenGL m)

# Objects, not an archive: nothing in the program calls window.cpp (it stands in for freeglut's
# XMapWindow) or terminal.cpp (it registers itself before main), so the linker would not take them
# from an archive.
add_library(roessler_platform OBJECT ${CMAKE_CURRENT_LIST_DIR}/window.cpp
                                     ${CMAKE_CURRENT_LIST_DIR}/terminal.cpp
                                     ${CMAKE_CURRENT_LIST_DIR}/memory.cpp)
target_link_libraries(roessler_platform PUBLIC roessler_state X11::X11 X11::Xext ${CMAKE_DL_LIBS})
# The help's last words: where a Linux user reads the rest, the manual page that the package
# installs.
target_compile_definitions(roessler_platform INTERFACE
                           "ROESSLER_MORE_HELP=\"More in man roessler.\"")
