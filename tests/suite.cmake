# The steps of scripts/test as CTest tests, in a tree of their own (the suite preset, build-suite/),
# so that CTest schedules them: it runs side by side what may run side by side, and its table
# closes the run. Each test runs scripts/step with its name. Fixtures give a step what it needs
# first: the packages of its jobs (scripts/deps) and the trees that it tests. The steps whose rows
# watch windows, pictures or clocks hold a lock, so that they run one after another, in whatever
# order their fixtures allow: those on X servers (the host's, wine's, Xwayland's, the
# sanitizers') hold the windows lock, those in browsers the pages lock. The builds and installs
# run beside them, and once the host's suite is done, the emulated architectures and the fuzzing
# (a count of inputs, not a time).
enable_testing()
set(step ${CMAKE_CURRENT_LIST_DIR}/../scripts/step)

# suite_step(NAME [LOCK LOCK] [SETUP FIXTURE] [NEEDS FIXTURE ...] [AFTER TEST ...])
function(suite_step name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "LOCK;SETUP" "NEEDS;AFTER")
  add_test(NAME ${name} COMMAND ${step} ${name})
  # Only a hang's limit: every step ends long before it on a machine of two cores.
  set_tests_properties(${name} PROPERTIES TIMEOUT 3600)
  if(arg_LOCK)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK ${arg_LOCK})
  endif()
  if(arg_SETUP)
    set_tests_properties(${name} PROPERTIES FIXTURES_SETUP ${arg_SETUP})
  endif()
  if(arg_NEEDS)
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED "${arg_NEEDS}")
  endif()
  if(arg_AFTER)
    set_tests_properties(${name} PROPERTIES DEPENDS "${arg_AFTER}")
  endif()
endfunction()

# The test tree, and what the locked steps need, in the order that they are needed: installs go
# one at a time (scripts/deps' lock), so each comes after the one before.
suite_step(tree-test SETUP tree-test)
suite_step(packages-host SETUP packages-host)
suite_step(packages-tools SETUP packages-tools AFTER packages-host)
suite_step(tree-windows SETUP tree-windows AFTER packages-tools)
suite_step(packages-xwayland SETUP packages-xwayland AFTER tree-windows)
suite_step(packages-web SETUP packages-web AFTER packages-xwayland)
suite_step(tree-web SETUP tree-web NEEDS packages-web)
suite_step(packages-browser SETUP packages-browser AFTER packages-web)
suite_step(tree-sanitize SETUP tree-sanitize NEEDS packages-host)

suite_step(host LOCK windows NEEDS tree-test packages-host)
suite_step(host-tools LOCK windows NEEDS tree-test packages-host packages-tools tree-web) # lint: emscripten's headers
suite_step(windows LOCK windows NEEDS tree-test tree-windows)
suite_step(xwayland LOCK windows NEEDS tree-test packages-host packages-xwayland)
suite_step(sanitizers LOCK windows NEEDS tree-sanitize)
suite_step(web LOCK pages NEEDS tree-test tree-web)
suite_step(browsers LOCK pages NEEDS tree-test tree-web packages-browser AFTER web)
# The zips' first builds come from the windows and web steps.
suite_step(reproducible NEEDS tree-test tree-windows tree-web AFTER windows web)
# Once the host's suite, the heaviest of the steps with a lock, has had the cores to itself.
suite_step(cross AFTER host)
suite_step(fuzzing AFTER host)
