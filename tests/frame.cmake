# docs/frame.md's table gives what roessler_frame counts: for each row, the tool is run with the
# row's c and view over the table's 100 draws, and the row must give the range that it prints.
#   cmake -DROOT=source-folder -DTOOL=roessler_frame -P tests/frame.cmake
file(READ ${ROOT}/docs/frame.md page)
set(status 0)
# Each row: its start in the table, then c, elevation and azimuth.
foreach(row "start view, c = 8.5 |;8.5;30;30" "start view, c = 9 |;9;30;30"
            "start view, c = 20 |;20;30;30" "from straight above, c = 5.7 |;5.7;90;30"
            "from straight above, c = 20 |;20;90;30")
  list(GET row 0 start)
  list(SUBLIST row 1 3 view)
  execute_process(COMMAND ${TOOL} ${view} 100 OUTPUT_VARIABLE out COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCH "([0-9]+) to ([0-9]+) of" range "${out}")
  # The table writes thousands with a comma.
  foreach(n IN ITEMS ${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
    string(REGEX REPLACE "([0-9])([0-9][0-9][0-9])$" "\\1,\\2" n "${n}")
    list(APPEND figures ${n})
  endforeach()
  list(POP_FRONT figures low)
  list(POP_FRONT figures high)
  string(FIND "${page}" "| ${start} ${low} to ${high}" at)
  if(at EQUAL -1)
    message("docs/frame.md's row '${start}' must give ${low} to ${high}, as roessler_frame ${view} 100 counts")
    set(status 1)
  endif()
endforeach()
if(status)
  message(FATAL_ERROR "frame: docs/frame.md differs from roessler_frame's counts")
endif()
message("frame: docs/frame.md's ranges are roessler_frame's")
