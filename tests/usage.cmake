# docs/usage.md holds the keys and the exit statuses as man/keys.txt and man/statuses.txt make
# them, for X: the manual and the Windows readme are written from those files by the build, the
# page for readers without man is committed, so this keeps it the same.
#   cmake -DROOT=source-folder -P tests/usage.cmake
include(${ROOT}/man/usage.cmake)
roessler_usage(markdown x11 keys statuses)
file(READ ${ROOT}/docs/usage.md page)
set(status 0)
foreach(part keys statuses)
  string(FIND "${page}" "${${part}}\n" at)
  if(at EQUAL -1)
    message("docs/usage.md lacks the ${part} as man/ makes them; write in its place:\n${${part}}\n")
    set(status 1)
  endif()
endforeach()
if(status)
  message(FATAL_ERROR "usage: docs/usage.md differs from man/")
endif()
message("usage: docs/usage.md has the keys and the exit statuses of man/")
