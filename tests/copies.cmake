# The copies of a list that are written by hand, or kept in a committed picture, checked against
# the list's home: the gallery's values of c (packaging/gallery.txt) in README.md, in the text
# that docs/gallery.png carries, in docs/desktop.md and docs/web.md; and the viewer's keys
# (man/keys.txt) in the page's list of the keys it hands to the program (src/web/page.js). Each
# difference names the file to change and what it must say.
#   cmake -DROOT=source-folder -P tests/copies.cmake
include(${ROOT}/packaging/gallery.cmake)
set(status 0)

# Whether file (its lines joined with spaces, as prose may wrap) holds text.
function(holds file text)
  file(READ ${ROOT}/${file} content)
  string(REGEX REPLACE "[ \n]+" " " content "${content}")
  string(FIND "${content}" "${text}" at)
  if(at EQUAL -1)
    message("${file} must say, as packaging/gallery.txt or man/keys.txt makes it: ${text}")
    set(status 1 PARENT_SCOPE)
  endif()
endfunction()

set(route "The route to chaos: c = ${ROESSLER_GALLERY_TEXT}")
holds(README.md "![${route}](docs/gallery.png)")
# The picture's own text (its PNG tEXt chunk, "Description", written by scripts/gallery, ahead of
# the pixels): the chunk's length, its type, then the keyword, a zero byte and the text.
file(READ ${ROOT}/docs/gallery.png png HEX)
string(FIND "${png}" "74455874" at) # tEXt
set(carried "")
if(at GREATER 8)
  math(EXPR from "${at} - 8")
  string(SUBSTRING "${png}" ${from} 8 length)
  math(EXPR length "0x${length} * 2")
  math(EXPR from "${at} + 8")
  string(SUBSTRING "${png}" ${from} ${length} chunk)
  string(REGEX MATCHALL ".." bytes "${chunk}")
  foreach(byte IN LISTS bytes)
    math(EXPR code "0x${byte}")
    if(code EQUAL 0)
      set(char "|") # the end of the keyword
    else()
      string(ASCII ${code} char)
    endif()
    string(APPEND carried "${char}")
  endforeach()
  string(REGEX REPLACE "^Description[|]" "" carried "${carried}")
endif()
if(NOT carried STREQUAL route)
  message("docs/gallery.png was drawn for '${carried}', not for packaging/gallery.txt's values: "
          "run scripts/gallery --docs")
  set(status 1)
endif()

# The menu's actions and the page's links, by their names.
set(actions "")
set(links "")
foreach(c name IN ZIP_LISTS ROESSLER_MENU_C ROESSLER_MENU_NAMES)
  if(actions STREQUAL "")
    list(APPEND actions "${name} (c = ${c})")
  else()
    list(APPEND actions "${name} (${c})")
  endif()
  list(APPEND links "${name} (${c})")
endforeach()
roessler_and_list(actions ${actions})
holds(docs/desktop.md "actions for the route to chaos: ${actions}")
list(JOIN links ", " links)
holds(docs/web.md "Or pick a c from the gallery: ${links}.")

# The keys the page hands to the program: man/keys.txt's, as the browser names them.
file(STRINGS ${ROOT}/man/keys.txt rows REGEX "^[^#].* [|] ")
set(keys "")
foreach(row IN LISTS rows)
  string(REGEX REPLACE " [|] .*" "" names "${row}")
  string(REPLACE ", " ";" names "${names}")
  foreach(key IN LISTS names)
    if(key MATCHES "^(Left|Right|Up|Down)$")
      set(key "Arrow${key}")
    elseif(key STREQUAL "Esc")
      set(key "Escape")
    endif()
    list(APPEND keys "'${key}'")
  endforeach()
endforeach()
file(READ ${ROOT}/src/web/page.js page)
string(REGEX MATCH "const program_keys = \\[([^]]*)\\]" found "${page}")
string(REGEX REPLACE "[ \n]" "" listed "${CMAKE_MATCH_1}")
string(REPLACE "," ";" listed "${listed}")
list(SORT keys)
list(SORT listed)
if(NOT keys STREQUAL listed)
  list(JOIN keys ", " keys)
  message("src/web/page.js's program_keys must be man/keys.txt's keys: [${keys}]")
  set(status 1)
endif()

if(status)
  message(FATAL_ERROR "copies: a copy differs from its list's home (above)")
endif()
message("copies: the gallery's values and the keys are the same wherever they are written")
