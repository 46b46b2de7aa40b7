# Read by cpack as it packs the .deb: the times of the package's files are the last commit's
# (outside a git checkout, the changelog's), unless SOURCE_DATE_EPOCH says otherwise. Asked now,
# not when the tree was configured: a tree configured at an older commit packs the commit it
# builds, as scripts/zip.sh does for the zips.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND git log -1 --format=%ct WORKING_DIRECTORY ${CPACK_ROESSLER_SOURCE_DIR}
                  OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT epoch MATCHES "^[0-9]+$")
    execute_process(COMMAND dpkg-parsechangelog -l ${CPACK_ROESSLER_CHANGELOG} -S Timestamp
                    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE)
  endif()
  set(ENV{SOURCE_DATE_EPOCH} ${epoch})
endif()
