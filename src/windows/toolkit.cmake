# freeglut built static from Debian's source package (scripts/windows puts it in
# ROESSLER_FREEGLUT), and Windows' own OpenGL: roessler_toolkit_headers for the libraries that
# call them, roessler_toolkit for the programs that link them, roessler_platform for what the
# platform adds.
set(ROESSLER_FREEGLUT "" CACHE PATH "freeglut's static build for Windows: include/ and lib/")
add_library(roessler_toolkit_headers INTERFACE)
target_include_directories(roessler_toolkit_headers INTERFACE ${ROESSLER_FREEGLUT}/include)
target_compile_definitions(roessler_toolkit_headers INTERFACE FREEGLUT_STATIC)
# The unit tests link a recording double in place of opengl32.dll: its functions are declared as
# plain ones, not imported from a DLL, as <wingdi.h> declares them for gdi32's own build.
if(ROESSLER_UNIT_ONLY)
  target_compile_definitions(roessler_toolkit_headers INTERFACE _GDI32_)
  return()
endif()
add_library(roessler_toolkit INTERFACE)
target_link_libraries(roessler_toolkit INTERFACE ${ROESSLER_FREEGLUT}/lib/libglut.a
                                                 opengl32 gdi32 winmm)

# What the exe has of its own: a console that stays until a
# failure has been read (console.cpp), and its icon and version as Explorer shows them
# (roessler.rc, compiled by mingw-w64's windres), the icon made from the viewer's own pictures in
# packaging/icons. Beyond that Windows needs nothing of the toolkit:
# freeglut registers the window's class itself, and no other process can destroy the window
# (DestroyWindow works only in the thread that owns it), so a close arrives as WM_CLOSE, which
# ends the process.
enable_language(RC)
set(icons "")
foreach(size IN LISTS ROESSLER_WINDOWS_ICON_SIZES)
  list(APPEND icons ${PROJECT_SOURCE_DIR}/packaging/icons/roessler-${size}.png)
endforeach()
add_custom_command(OUTPUT roessler.ico COMMAND icotool -c -o roessler.ico ${icons}
                   DEPENDS ${icons})
configure_file(${CMAKE_CURRENT_LIST_DIR}/roessler.rc.in roessler.rc @ONLY)
# The zip's readme, with the keys and the exit statuses from man/.
roessler_usage(text windows ROESSLER_TEXT_KEYS ROESSLER_TEXT_STATUSES)
configure_file(${CMAKE_CURRENT_LIST_DIR}/README.txt.in ${CMAKE_BINARY_DIR}/README.txt @ONLY)
add_library(roessler_platform OBJECT ${CMAKE_CURRENT_LIST_DIR}/console.cpp
                                     ${CMAKE_CURRENT_LIST_DIR}/memory.cpp
                                     ${CMAKE_CURRENT_BINARY_DIR}/roessler.rc
                                     ${CMAKE_CURRENT_BINARY_DIR}/roessler.ico)
target_link_libraries(roessler_platform PUBLIC roessler_state)
# The help's last words: Windows has no manual, and the zip puts a readme beside the exe.
target_compile_definitions(roessler_platform INTERFACE
                           "ROESSLER_MORE_HELP=\"More in README.txt beside roessler.exe.\"")
# Every exit, the toolkit's too, passes through console.cpp.
target_link_options(roessler_platform INTERFACE -Wl,--wrap=exit)
