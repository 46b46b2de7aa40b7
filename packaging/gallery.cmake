# Reads packaging/gallery.txt, the route to chaos: ROESSLER_GALLERY, every c in order, and for the
# rows with a menu id ROESSLER_MENU_C, ROESSLER_MENU_IDS and ROESSLER_MENU_NAMES. Included by the
# build for the desktop entry and the manual, and by the web's stamp.cmake for the page's links.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/gallery.txt rows REGEX "^[0-9]")
set(ROESSLER_GALLERY "")
set(ROESSLER_MENU_C "")
set(ROESSLER_MENU_IDS "")
set(ROESSLER_MENU_NAMES "")
foreach(row IN LISTS rows)
  if(NOT row MATCHES "^([0-9.]+) +([^ ]+) *(.*)$")
    message(FATAL_ERROR "packaging/gallery.txt: cannot read '${row}'")
  endif()
  list(APPEND ROESSLER_GALLERY ${CMAKE_MATCH_1})
  if(NOT CMAKE_MATCH_2 STREQUAL "-")
    list(APPEND ROESSLER_MENU_C ${CMAKE_MATCH_1})
    list(APPEND ROESSLER_MENU_IDS ${CMAKE_MATCH_2})
    list(APPEND ROESSLER_MENU_NAMES "${CMAKE_MATCH_3}")
  endif()
endforeach()
