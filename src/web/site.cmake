# The site: the page with its script and style, the program's script that carries its WebAssembly,
# the manifest, the service worker that keeps them for a visit offline, and the icons, ready for
# any static web server. This file is both halves of its build:
#   roessler_site(TARGET DIR [PRE script])
#                               (included by the build) links TARGET into DIR-program/, writes
#                               the program's script there (the toolkit, after PRE), and
#                               TARGET_site writes DIR and its list DIR-files.txt by running ...
#   cmake -DPROGRAM=dir -DSITE=folder -P src/web/site.cmake
#                               ... this file as a script: the site folder from a program's
#                               roessler.js and roessler.wasm, the page's sources and the icons.
# The site's program script carries the WebAssembly (embed.mjs), written beside the site as
# SITE-program.js first. The page's script and style and the program's script are named after
# their content (name-<first 12 hex digits of the SHA-256>.ext), so that a cache keyed by address
# can never hold another version under one of their names. The site's key is the digest of the
# list of files with their digests; the service worker, which keeps that list, is named after it.
# The page names them all. The list of the site's files, the page and the worker included, goes
# to SITE-files.txt, for the zip.
set(ROESSLER_WEB_SOURCE ${CMAKE_CURRENT_LIST_DIR})
# What the site is written from (the page's title is the window's, from src/shell/window.h),
# besides the program, the icons and the page's and manifest's lists of them
# (packaging/icons.cmake) and the gallery's links (packaging/gallery.txt), which the site's build
# depends on too.
set(ROESSLER_SITE_SOURCES index.html page.css page.js service-worker.js manifest.webmanifest
                          embed.mjs site.cmake ../shell/window.h)
get_filename_component(ROESSLER_PACKAGING ${ROESSLER_WEB_SOURCE}/../../packaging ABSOLUTE)
include(${ROESSLER_PACKAGING}/icons.cmake)
include(${ROESSLER_PACKAGING}/gallery.cmake)
set(ROESSLER_ICONS ${ROESSLER_PACKAGING}/icons)
# From npm, as closure/package-lock.json pins it: scripts/web installs it. Its local names
# shortened: less than half the bytes, the same statements (no later JavaScript rewritten,
# nothing added).
set(ROESSLER_CLOSURE ${ROESSLER_WEB_SOURCE}/closure/node_modules/.bin/google-closure-compiler)
set(ROESSLER_CLOSURE_OPTIONS --compilation_level SIMPLE --language_out NO_TRANSPILE
                             --rewrite_polyfills=false)

if(CMAKE_SCRIPT_MODE_FILE)
  file(REMOVE_RECURSE ${SITE})
  file(MAKE_DIRECTORY ${SITE})
  set(listed "")
  set(asked "")
  set(names "")

  # Copies file into the site as name, and lists it with its digest: in the list the worker keeps
  # at once, or with ASKED in the list it keeps as each is first asked for.
  macro(site_file file name)
    file(SHA256 ${file} digest)
    configure_file(${file} ${SITE}/${name} COPYONLY)
    if("${ARGN}" STREQUAL ASKED)
      string(APPEND asked "\n  ['${name}', '${digest}'],")
    else()
      string(APPEND listed "\n  ['${name}', '${digest}'],")
    endif()
    list(APPEND names ${name})
  endmacro()

  # Copies file into the site under a name of its content, into the variable var.
  macro(named_by_content file stem extension var)
    file(SHA256 ${file} digest)
    string(SUBSTRING ${digest} 0 12 short)
    set(${var} ${stem}-${short}.${extension})
    site_file(${file} ${${var}})
  endmacro()

  named_by_content(${ROESSLER_WEB_SOURCE}/page.css page css ROESSLER_PAGE_CSS)
  # The page's script as Closure Compiler writes it.
  execute_process(COMMAND ${ROESSLER_CLOSURE} ${ROESSLER_CLOSURE_OPTIONS} --js ${ROESSLER_WEB_SOURCE}/page.js
                          --js_output_file ${SITE}-page.js COMMAND_ERROR_IS_FATAL ANY)
  named_by_content(${SITE}-page.js page js ROESSLER_PAGE_JS)
  find_program(NODE NAMES node nodejs REQUIRED)
  execute_process(COMMAND ${NODE} ${ROESSLER_WEB_SOURCE}/embed.mjs ${PROGRAM}/roessler.wasm
                          ${PROGRAM}/roessler.js ${SITE}-program.js COMMAND_ERROR_IS_FATAL ANY)
  named_by_content(${SITE}-program.js roessler js ROESSLER_PROGRAM_JS)
  # The manifest's icons and the page's icon links, from packaging/icons.cmake's lists.
  set(icons "")
  foreach(size IN LISTS ROESSLER_WEB_APP_ICON_SIZES)
    list(APPEND icons "{ \"src\": \"roessler-${size}.png\", \"sizes\": \"${size}x${size}\", \"type\": \"image/png\" }")
  endforeach()
  list(JOIN icons ",\n    " ROESSLER_APP_ICONS)
  configure_file(${ROESSLER_WEB_SOURCE}/manifest.webmanifest ${SITE}-manifest.webmanifest @ONLY)
  site_file(${SITE}-manifest.webmanifest manifest.webmanifest)
  set(links "")
  foreach(size IN LISTS ROESSLER_WEB_FAVICON_SIZES)
    list(APPEND links "<link rel=\"icon\" href=\"roessler-${size}.png\" sizes=\"${size}x${size}\" type=\"image/png\">")
  endforeach()
  foreach(size IN LISTS ROESSLER_WEB_TOUCH_ICON_SIZES)
    list(APPEND links "<link rel=\"apple-touch-icon\" href=\"roessler-${size}.png\">")
  endforeach()
  list(JOIN links "\n" ROESSLER_ICON_LINKS)
  # The favicon, which every visit shows, is kept at once; the larger icons, which only adding the
  # page to a home screen or installing it asks for, when they are.
  foreach(size IN LISTS ROESSLER_WEB_ICON_SIZES)
    list(FIND ROESSLER_WEB_FAVICON_SIZES ${size} favicon)
    if(favicon GREATER -1)
      site_file(${ROESSLER_ICONS}/roessler-${size}.png roessler-${size}.png)
    else()
      site_file(${ROESSLER_ICONS}/roessler-${size}.png roessler-${size}.png ASKED)
    endif()
  endforeach()

  set(ROESSLER_SITE_FILES "[${listed}\n]")
  set(ROESSLER_SITE_ASKED "[${asked}\n]")
  string(SHA256 ROESSLER_SITE_KEY "${ROESSLER_SITE_FILES}${ROESSLER_SITE_ASKED}")
  string(SUBSTRING ${ROESSLER_SITE_KEY} 0 16 ROESSLER_SITE_KEY)
  set(ROESSLER_WORKER service-worker-${ROESSLER_SITE_KEY}.js)
  configure_file(${ROESSLER_WEB_SOURCE}/service-worker.js ${SITE}/${ROESSLER_WORKER} @ONLY)
  # The gallery's links, from packaging/gallery.txt: <a href="?c=2.5">one loop (2.5)</a>, ...
  set(links "")
  foreach(c name IN ZIP_LISTS ROESSLER_MENU_C ROESSLER_MENU_NAMES)
    list(APPEND links "<a href=\"?c=${c}\">${name} (${c})</a>")
  endforeach()
  list(JOIN links ", " ROESSLER_GALLERY_LINKS)
  # The page's title is the window's (src/shell/window.h).
  file(STRINGS ${ROESSLER_WEB_SOURCE}/../shell/window.h title REGEX "window_title = \"")
  string(REGEX MATCH "\"(.*)\"" title "${title}")
  set(ROESSLER_WINDOW_TITLE "${CMAKE_MATCH_1}")
  configure_file(${ROESSLER_WEB_SOURCE}/index.html ${SITE}/index.html @ONLY)
  list(APPEND names index.html ${ROESSLER_WORKER})
  list(SORT names)
  list(JOIN names "\n" names)
  file(WRITE ${SITE}-files.txt "${names}\n")
  return()
endif()

function(roessler_site target dir)
  cmake_parse_arguments(PARSE_ARGV 2 site "" PRE "")
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${dir}-program
                                             OUTPUT_NAME roessler SUFFIX .wasm)
  # The program's script beside its WebAssembly: the toolkit (after PRE, a script that comes
  # first), as Closure Compiler writes it with its local names shortened.
  set(scripts ${site_PRE} ${ROESSLER_WEB_SOURCE}/toolkit.js)
  list(TRANSFORM scripts PREPEND --js=)
  add_custom_command(OUTPUT ${dir}-program/roessler.js
    COMMAND ${ROESSLER_CLOSURE} ${ROESSLER_CLOSURE_OPTIONS} ${scripts}
            --js_output_file ${dir}-program/roessler.js
    DEPENDS ${site_PRE} ${ROESSLER_WEB_SOURCE}/toolkit.js ${ROESSLER_CLOSURE}
    COMMENT "The program's script ${dir}-program/roessler.js" VERBATIM)
  set(sources ${ROESSLER_SITE_SOURCES})
  list(TRANSFORM sources PREPEND ${ROESSLER_WEB_SOURCE}/)
  set(icons ${ROESSLER_WEB_ICON_SIZES})
  list(TRANSFORM icons REPLACE "(.+)" "${ROESSLER_ICONS}/roessler-\\1.png")
  add_custom_command(OUTPUT ${dir}-files.txt
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=${dir}-program -DSITE=${dir}
            -P ${ROESSLER_WEB_SOURCE}/site.cmake
    DEPENDS ${target} ${dir}-program/roessler.js ${sources} ${icons} ${ROESSLER_CLOSURE} ${ROESSLER_PACKAGING}/icons.cmake
            ${ROESSLER_PACKAGING}/gallery.cmake ${ROESSLER_PACKAGING}/gallery.txt
    COMMENT "The site ${dir}" VERBATIM)
  add_custom_target(${target}_site ALL DEPENDS ${dir}-files.txt)
endfunction()
if(NOT EXISTS ${ROESSLER_CLOSURE})
  message(FATAL_ERROR "Closure Compiler is not installed in src/web/closure: scripts/web installs "
                      "it (npm ci --prefix src/web/closure).")
endif()
roessler_site(roessler ${CMAKE_BINARY_DIR}/site)

# The changelog's time stamps the zip outside a git checkout, as it does the other packages.
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${CMAKE_BINARY_DIR}/changelog @ONLY)
