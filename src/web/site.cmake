# The site: the page, the program's script and its WebAssembly, the manifest, the service worker
# that keeps them for a visit offline, and the icons, in site/ of the build tree, ready for any
# static web server. site-fixed/ holds the same site over the test-only build whose draws come
# from the page's address (tests/web/fixed_pre.js).
set(site ${CMAKE_BINARY_DIR}/site)
set(site_fixed ${CMAKE_BINARY_DIR}/site-fixed)
set(ROESSLER_SITE_ICONS 16 32 128 256 512)
set_target_properties(roessler PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${site})
set_target_properties(roessler_fixed PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${site_fixed}
                                                OUTPUT_NAME roessler)
foreach(dir ${site} ${site_fixed})
  configure_file(${CMAKE_CURRENT_LIST_DIR}/manifest.webmanifest ${dir}/manifest.webmanifest COPYONLY)
  foreach(size ${ROESSLER_SITE_ICONS})
    configure_file(${CMAKE_SOURCE_DIR}/packaging/icons/roessler-${size}.png
                   ${dir}/roessler-${size}.png COPYONLY)
  endforeach()
endforeach()
# The page and the worker carry the key of what the program's link wrote (stamp.cmake).
foreach(target roessler roessler_fixed)
  get_target_property(dir ${target} RUNTIME_OUTPUT_DIRECTORY)
  set(sources index.html service-worker.js stamp.cmake)
  list(TRANSFORM sources PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
  set(icons ${ROESSLER_SITE_ICONS})
  list(TRANSFORM icons REPLACE "(.+)" "${dir}/roessler-\\1.png")
  add_custom_command(OUTPUT ${dir}/index.html ${dir}/service-worker.js
    COMMAND ${CMAKE_COMMAND} -DSITE=${dir} -DSOURCE=${CMAKE_CURRENT_LIST_DIR}
            -P ${CMAKE_CURRENT_LIST_DIR}/stamp.cmake
    DEPENDS ${target} ${sources} ${dir}/manifest.webmanifest ${icons}
    COMMENT "The pages of ${dir}" VERBATIM)
  add_custom_target(${target}_site ALL DEPENDS ${dir}/index.html ${dir}/service-worker.js)
endforeach()
set(fixed_pre ${CMAKE_SOURCE_DIR}/tests/web/fixed_pre.js)
target_link_options(roessler_fixed PRIVATE --pre-js ${fixed_pre})
set_property(TARGET roessler_fixed APPEND PROPERTY LINK_DEPENDS ${fixed_pre})

# The changelog's time stamps the zip outside a git checkout, as it does the other packages.
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${CMAKE_BINARY_DIR}/changelog @ONLY)
