# The site: the page, the program's script and its WebAssembly, the manifest, the service worker
# that keeps them for a visit offline, and the icons, ready for any static web server.
#   roessler_site(TARGET DIR)   puts TARGET's script and WebAssembly in DIR, with the rest of the
#                               site; TARGET_site writes the page and the worker
set(ROESSLER_SITE_ICONS 16 32 128 256 512)
function(roessler_site target dir)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${dir} OUTPUT_NAME roessler)
  configure_file(${ROESSLER_WEB_SOURCE}/manifest.webmanifest ${dir}/manifest.webmanifest COPYONLY)
  set(icons "")
  foreach(size ${ROESSLER_SITE_ICONS})
    configure_file(${PROJECT_SOURCE_DIR}/packaging/icons/roessler-${size}.png
                   ${dir}/roessler-${size}.png COPYONLY)
    list(APPEND icons ${dir}/roessler-${size}.png)
  endforeach()
  # The page and the worker carry the key of what the program's link wrote (stamp.cmake).
  set(sources index.html service-worker.js stamp.cmake)
  list(TRANSFORM sources PREPEND ${ROESSLER_WEB_SOURCE}/)
  add_custom_command(OUTPUT ${dir}/index.html ${dir}/service-worker.js
    COMMAND ${CMAKE_COMMAND} -DSITE=${dir} -DSOURCE=${ROESSLER_WEB_SOURCE}
            -P ${ROESSLER_WEB_SOURCE}/stamp.cmake
    DEPENDS ${target} ${sources} ${dir}/manifest.webmanifest ${icons}
    COMMENT "The pages of ${dir}" VERBATIM)
  add_custom_target(${target}_site ALL DEPENDS ${dir}/index.html ${dir}/service-worker.js)
endfunction()
set(ROESSLER_WEB_SOURCE ${CMAKE_CURRENT_LIST_DIR})
roessler_site(roessler ${CMAKE_BINARY_DIR}/site)

# The changelog's time stamps the zip outside a git checkout, as it does the other packages.
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${CMAKE_BINARY_DIR}/changelog @ONLY)
