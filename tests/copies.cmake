# The copies of a list that are written by hand, or kept in a committed picture, checked against
# the list's home: the gallery's values of c (packaging/gallery.txt) in README.md, in the text
# that docs/gallery.png carries, in docs/desktop.md and docs/web.md; and the viewer's keys
# (man/keys.txt) in the page's list of the keys it hands to the program (src/web/page.js), in the
# viewer's --help and in the page's help paragraph; and the libraries of scripts/deps' build job
# in a distribution's Build-Depends (docs/building.md). Each
# difference names the file to change and what it must say.
#   cmake -DROOT=source-folder -P tests/copies.cmake
cmake_policy(SET CMP0057 NEW) # if(IN_LIST), which a script has only when it asks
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
set(help_names "") # each row's keys as the help says them: "r or R", "Esc, q or Q"
set(first_names "")
foreach(row IN LISTS rows)
  string(REGEX REPLACE " [|] .*" "" names "${row}")
  string(REPLACE ", " ";" names "${names}")
  list(GET names 0 first)
  if(first MATCHES "^(Left|Right|Up|Down)$")
    set(first "arrow") # the four arrows are one phrase in the help
    set(spoken "arrows")
  else()
    list(POP_BACK names last)
    list(JOIN names ", " spoken)
    if(spoken STREQUAL "")
      set(spoken "${last}")
    else()
      set(spoken "${spoken} or ${last}")
    endif()
    list(APPEND names "${last}")
  endif()
  list(APPEND help_names "${spoken}")
  list(APPEND first_names "${first}")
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

# The keys in the viewer's --help (src/shell/startup.cpp, its string's pieces joined) and in the
# page's help paragraph (src/web/index.html): every row of man/keys.txt, the help with each of its
# keys, the page, which names fewer, with the first.
file(READ ${ROOT}/src/shell/startup.cpp startup)
string(REGEX REPLACE "\\\\n\"[ \n]*\"" " " startup "${startup}")
string(REGEX REPLACE "[ \n]+" " " startup "${startup}")
string(REGEX MATCH "Keys: [^\"]*" help "${startup}")
file(READ ${ROOT}/src/web/index.html html)
string(REGEX REPLACE "[ \n]+" " " html "${html}")
string(REGEX MATCH "<p id=\"help\">[^<]*" page_help "${html}")
list(REMOVE_DUPLICATES help_names)
list(REMOVE_DUPLICATES first_names)
foreach(names IN LISTS help_names)
  string(FIND "${help}" "${names}" at)
  if(at EQUAL -1)
    message("src/shell/startup.cpp's --help must name the keys of man/keys.txt: '${names}' "
            "is not in '${help}'")
    set(status 1)
  endif()
endforeach()
foreach(key IN LISTS first_names)
  if(NOT " ${page_help} " MATCHES "[ (]${key}[ ,;.s]")
    message("src/web/index.html's help paragraph must name the keys of man/keys.txt: '${key}' "
            "is not in '${page_help}'")
    set(status 1)
  endif()
endforeach()

# The packages: a distribution's Build-Depends (docs/building.md) has every library that the
# developer's build installs (scripts/deps' build job), and each of its packages is one that a
# developer's job installs too (build, test-tree, test), so that a library added to one is added
# to the other.
file(READ ${ROOT}/scripts/deps deps)
set(developer "")
foreach(job build test-tree test)
  string(REGEX MATCH "\\[${job}\\]=\"([^\"]*)\"" line "${deps}")
  string(REGEX MATCHALL "[a-z0-9.+-]+" names "${CMAKE_MATCH_1}")
  list(APPEND developer ${names})
  if(job STREQUAL build)
    list(FILTER names INCLUDE REGEX "^lib.*-dev$")
    set(libraries ${names})
  endif()
endforeach()
file(STRINGS ${ROOT}/docs/building.md depends REGEX "^    Build-Depends: ")
string(REGEX REPLACE "^    Build-Depends: " "" depends "${depends}")
string(REPLACE ", " ";" depends "${depends}")
if(depends STREQUAL "" OR libraries STREQUAL "")
  message("docs/building.md's Build-Depends or scripts/deps' build job cannot be read")
  set(status 1)
endif()
foreach(library IN LISTS libraries)
  if(NOT library IN_LIST depends)
    message("docs/building.md's Build-Depends must name ${library}, which scripts/deps' build "
            "job installs")
    set(status 1)
  endif()
endforeach()
foreach(package IN LISTS depends)
  if(NOT package IN_LIST developer)
    message("scripts/deps' build, test-tree or test job must install ${package}, which "
            "docs/building.md's Build-Depends names")
    set(status 1)
  endif()
endforeach()

if(status)
  message(FATAL_ERROR "copies: a copy differs from its list's home (above)")
endif()
message("copies: the gallery's values, the keys and the build's libraries are the same wherever "
        "they are written")
