# The desktop's view of the viewer: the menu entry, the icons and the AppStream metadata, all
# named by the one application id, and installed in the XDG places.
set(ROESSLER_APP_ID org.roessler.roessler)

# The releases, newest first, from the changelog: its version lines and the dates of their
# sign-off lines (" -- name <address>  Tue, 15 Dec 2026 17:30:00 +0000").
file(STRINGS ${CMAKE_CURRENT_BINARY_DIR}/changelog entries REGEX "^(roessler \\(| -- )")
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
set(ROESSLER_RELEASES "")
foreach(line IN LISTS entries)
  if(line MATCHES "^roessler \\(([^)]+)\\)")
    set(version ${CMAKE_MATCH_1})
  elseif(line MATCHES ", ([0-9][0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    list(FIND months ${CMAKE_MATCH_2} month)
    math(EXPR month "${month} + 1" OUTPUT_FORMAT DECIMAL)
    string(LENGTH "${month}" digits)
    if(digits EQUAL 1)
      set(month 0${month})
    endif()
    string(APPEND ROESSLER_RELEASES
           "    <release version=\"${version}\" date=\"${CMAKE_MATCH_3}-${month}-${CMAKE_MATCH_1}\"/>\n")
  endif()
endforeach()

# The actions for the route to chaos, from packaging/gallery.txt: "One Loop (c = 2.5)", ...
set(ROESSLER_MENU_ACTIONS "")
set(ROESSLER_MENU_ENTRIES "")
foreach(c id name IN ZIP_LISTS ROESSLER_MENU_C ROESSLER_MENU_IDS ROESSLER_MENU_NAMES)
  string(REGEX MATCHALL "[^ ]+" words "${name}")
  set(title "")
  foreach(word IN LISTS words)
    string(SUBSTRING "${word}" 0 1 first)
    string(SUBSTRING "${word}" 1 -1 rest)
    string(TOUPPER "${first}" first)
    string(APPEND title " ${first}${rest}")
  endforeach()
  string(STRIP "${title}" title)
  string(APPEND ROESSLER_MENU_ACTIONS "${id};")
  string(APPEND ROESSLER_MENU_ENTRIES
         "[Desktop Action ${id}]\nName=${title} (c = ${c})\nExec=roessler ${c}\n\n")
endforeach()
configure_file(packaging/roessler.desktop.in ${ROESSLER_APP_ID}.desktop @ONLY)
configure_file(packaging/roessler.metainfo.xml.in ${ROESSLER_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${ROESSLER_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${ROESSLER_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size IN LISTS ROESSLER_ICON_SIZES)
  install(FILES packaging/icons/roessler-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${ROESSLER_APP_ID}.png)
endforeach()
