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
# The site's: the favicons (16, 32), the touch icon (256) and the manifest's (128, 256, 512).
set(ROESSLER_WEB_ICON_SIZES 16 32 128 256 512)
