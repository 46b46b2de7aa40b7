# Writes a site folder's page and service worker with the site's key: the first 16 hex digits of the
# SHA-256 of everything a visit may load (the page's source, the program, the worker's source, the
# manifest and the icons). The page asks for the program under the key (roessler.js?v=KEY) and the
# worker keeps the site in a cache named after it, so any change gives both new names and a kept
# copy is always one version whole.
#   cmake -DSITE=folder -DSOURCE=src/web -P stamp.cmake
file(GLOB icons ${SITE}/roessler-*.png)
list(SORT icons)
set(digests "")
foreach(file ${SOURCE}/index.html ${SOURCE}/service-worker.js ${SITE}/roessler.js
             ${SITE}/roessler.wasm ${SITE}/manifest.webmanifest ${icons})
  file(SHA256 ${file} digest)
  string(APPEND digests ${digest})
endforeach()
string(SHA256 ROESSLER_SITE_KEY "${digests}")
string(SUBSTRING ${ROESSLER_SITE_KEY} 0 16 ROESSLER_SITE_KEY)
configure_file(${SOURCE}/index.html ${SITE}/index.html @ONLY)
configure_file(${SOURCE}/service-worker.js ${SITE}/service-worker.js @ONLY)
