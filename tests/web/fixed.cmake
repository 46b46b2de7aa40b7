# For the browser tests only, never packed: site-fixed/ holds the same site over the viewer whose
# draws come from the page's address (fixed_pre.js puts them where draws.cpp reads them).
include(${CMAKE_CURRENT_LIST_DIR}/../fixed.cmake)
roessler_site(roessler_fixed ${CMAKE_BINARY_DIR}/site-fixed PRE ${CMAKE_CURRENT_LIST_DIR}/fixed_pre.js)
