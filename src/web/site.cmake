# The site: the page with its script and style, the program's script and its WebAssembly, the
# manifest, the service worker that keeps them for a visit offline, and the icons, ready for any
# static web server.
#   roessler_site(TARGET DIR)   links TARGET into DIR-program/, and TARGET_site writes DIR (and the
#                               list DIR-files.txt) from it with stamp.cmake
function(roessler_site target dir)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${dir}-program
                                             OUTPUT_NAME roessler)
  # Closure Compiler makes the runtime's script a third of its size, which a phone's CPU parses
  # and runs before the program can start. emcc finds it through EM_CLOSURE_COMPILER.
  target_link_options(${target} PRIVATE --closure=1)
  set_target_properties(${target} PROPERTIES CXX_LINKER_LAUNCHER
    "${CMAKE_COMMAND};-E;env;EM_CLOSURE_COMPILER=${ROESSLER_CLOSURE}")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${ROESSLER_CLOSURE})
  set(sources index.html page.css page.js service-worker.js manifest.webmanifest stamp.cmake
              embed.mjs)
  list(TRANSFORM sources PREPEND ${ROESSLER_WEB_SOURCE}/)
  set(icons ${ROESSLER_WEB_ICON_SIZES})
  list(TRANSFORM icons REPLACE "(.+)" "${ROESSLER_ICONS}/roessler-\\1.png")
  add_custom_command(OUTPUT ${dir}-files.txt
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=${dir}-program -DSOURCE=${ROESSLER_WEB_SOURCE}
            -DICONS=${ROESSLER_ICONS} -DSITE=${dir} -P ${ROESSLER_WEB_SOURCE}/stamp.cmake
    DEPENDS ${target} ${sources} ${icons}
    COMMENT "The site ${dir}" VERBATIM)
  add_custom_target(${target}_site ALL DEPENDS ${dir}-files.txt)
endfunction()
set(ROESSLER_WEB_SOURCE ${CMAKE_CURRENT_LIST_DIR})
# From npm, as closure/package-lock.json pins it: scripts/web installs it.
set(ROESSLER_CLOSURE ${ROESSLER_WEB_SOURCE}/closure/node_modules/.bin/google-closure-compiler)
if(NOT EXISTS ${ROESSLER_CLOSURE})
  message(FATAL_ERROR "Closure Compiler is not installed in src/web/closure: scripts/web installs "
                      "it (npm ci --prefix src/web/closure).")
endif()
set(ROESSLER_ICONS ${PROJECT_SOURCE_DIR}/packaging/icons)
roessler_site(roessler ${CMAKE_BINARY_DIR}/site)

# The changelog's time stamps the zip outside a git checkout, as it does the other packages.
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${CMAKE_BINARY_DIR}/changelog @ONLY)
