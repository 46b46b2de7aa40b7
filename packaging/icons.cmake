# The icon's sizes, the one home of each list. roessler_icon (scripts/icon) draws every size into
# packaging/icons/ and the window's icon into src/x11/icon_pixels.inc; each platform takes the
# sizes it uses; the tests compare with these lists. Included by the top CMakeLists.txt for every
# build, the web's site.cmake script too.
# Every size drawn, each installed as the desktop's hicolor icon.
set(ROESSLER_ICON_SIZES 16 24 32 48 64 128 256 512)
# The X window's own icon (_NET_WM_ICON), which window managers scale for title bars and switchers.
set(ROESSLER_WINDOW_ICON_SIZES 16 32 48)
# The exe's icon: Windows' sizes, up to the 256 that Explorer shows largest.
set(ROESSLER_WINDOWS_ICON_SIZES 16 24 32 48 64 128 256)
# The site's, a list for each use, which the page and the manifest are written from: the page's
# favicons, its touch icon, and the installed app's (the manifest's).
set(ROESSLER_WEB_FAVICON_SIZES 32 16)
set(ROESSLER_WEB_TOUCH_ICON_SIZES 256)
set(ROESSLER_WEB_APP_ICON_SIZES 128 256 512)
# Every icon that the site has.
set(ROESSLER_WEB_ICON_SIZES ${ROESSLER_WEB_FAVICON_SIZES} ${ROESSLER_WEB_TOUCH_ICON_SIZES}
                            ${ROESSLER_WEB_APP_ICON_SIZES})
list(REMOVE_DUPLICATES ROESSLER_WEB_ICON_SIZES)
list(SORT ROESSLER_WEB_ICON_SIZES COMPARE NATURAL)
