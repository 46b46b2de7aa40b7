# Writes a site folder from the program's script and WebAssembly, the page's sources and the
# icons. The site's program script carries the WebAssembly (embed.mjs), written beside the site as
# SITE-program.js first. The page's script and style and the program's script are named after
# their content (name-<first 12 hex digits of the SHA-256>.ext), so that a cache keyed by address
# can never hold another version under one of their names. The site's key is the digest of the
# list of files with their digests; the service worker, which keeps that list, is named after it.
# The page names them all. The list of the site's files, the page and the worker included, goes
# to SITE-files.txt, for the zip.
#   cmake -DPROGRAM=dir -DSOURCE=src/web -DICONS=packaging/icons -DSITE=folder -P stamp.cmake
file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE})
set(listed "")
set(names "")

# Copies file into the site as name, and lists it with its digest.
macro(site_file file name)
  file(SHA256 ${file} digest)
  configure_file(${file} ${SITE}/${name} COPYONLY)
  string(APPEND listed "\n  ['${name}', '${digest}'],")
  list(APPEND names ${name})
endmacro()

# Copies file into the site under a name of its content, into the variable var.
macro(named_by_content file stem extension var)
  file(SHA256 ${file} digest)
  string(SUBSTRING ${digest} 0 12 short)
  set(${var} ${stem}-${short}.${extension})
  site_file(${file} ${${var}})
endmacro()

named_by_content(${SOURCE}/page.css page css ROESSLER_PAGE_CSS)
named_by_content(${SOURCE}/page.js page js ROESSLER_PAGE_JS)
find_program(NODE NAMES node nodejs REQUIRED)
execute_process(COMMAND ${NODE} ${SOURCE}/embed.mjs ${PROGRAM}/roessler.wasm ${PROGRAM}/roessler.js
                        ${SITE}-program.js COMMAND_ERROR_IS_FATAL ANY)
named_by_content(${SITE}-program.js roessler js ROESSLER_PROGRAM_JS)
site_file(${SOURCE}/manifest.webmanifest manifest.webmanifest)
include(${SOURCE}/../../packaging/icons.cmake)
foreach(size IN LISTS ROESSLER_WEB_ICON_SIZES)
  site_file(${ICONS}/roessler-${size}.png roessler-${size}.png)
endforeach()

set(ROESSLER_SITE_FILES "[${listed}\n]")
string(SHA256 ROESSLER_SITE_KEY "${ROESSLER_SITE_FILES}")
string(SUBSTRING ${ROESSLER_SITE_KEY} 0 16 ROESSLER_SITE_KEY)
set(ROESSLER_WORKER service-worker-${ROESSLER_SITE_KEY}.js)
configure_file(${SOURCE}/service-worker.js ${SITE}/${ROESSLER_WORKER} @ONLY)
# The gallery's links, from packaging/gallery.txt: <a href="?c=2.5">one loop (2.5)</a>, ...
include(${SOURCE}/../../packaging/gallery.cmake)
set(links "")
foreach(c name IN ZIP_LISTS ROESSLER_MENU_C ROESSLER_MENU_NAMES)
  list(APPEND links "<a href=\"?c=${c}\">${name} (${c})</a>")
endforeach()
list(JOIN links ", " ROESSLER_GALLERY_LINKS)
configure_file(${SOURCE}/index.html ${SITE}/index.html @ONLY)
list(APPEND names index.html ${ROESSLER_WORKER})
list(SORT names)
list(JOIN names "\n" names)
file(WRITE ${SITE}-files.txt "${names}\n")
