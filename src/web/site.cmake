# The site: the page, the program's script and its WebAssembly, the manifest, the service worker
# that keeps them for a visit offline, and the icons, in site/ of the build tree, ready for any
# static web server. site-fixed/ holds the same site over the test-only build whose draws come
# from the page's address (tests/web/fixed_pre.js).
set(site ${CMAKE_BINARY_DIR}/site)
set(site_fixed ${CMAKE_BINARY_DIR}/site-fixed)
set(ROESSLER_SITE_ICONS 16 32 128 256 512)
foreach(dir ${site} ${site_fixed})
  configure_file(${CMAKE_CURRENT_LIST_DIR}/index.html ${dir}/index.html COPYONLY)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/manifest.webmanifest ${dir}/manifest.webmanifest COPYONLY)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/service-worker.js ${dir}/service-worker.js @ONLY)
  foreach(size ${ROESSLER_SITE_ICONS})
    configure_file(${CMAKE_SOURCE_DIR}/packaging/icons/roessler-${size}.png
                   ${dir}/roessler-${size}.png COPYONLY)
  endforeach()
endforeach()
set_target_properties(roessler PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${site})
set_target_properties(roessler_fixed PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${site_fixed}
                                                OUTPUT_NAME roessler)
set(fixed_pre ${CMAKE_SOURCE_DIR}/tests/web/fixed_pre.js)
target_link_options(roessler_fixed PRIVATE --pre-js ${fixed_pre})
set_property(TARGET roessler_fixed APPEND PROPERTY LINK_DEPENDS ${fixed_pre})

# The changelog's time stamps the zip outside a git checkout, as it does the other packages.
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${CMAKE_BINARY_DIR}/changelog @ONLY)
