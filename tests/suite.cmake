# The steps of scripts/test as CTest tests, in a tree of their own (the suite preset, build-suite/),
# so that CTest schedules them: it runs side by side what may run side by side, and its table
# closes the run. Each test runs scripts/step with its name. Fixtures give a step what it needs
# first: the packages of its jobs (scripts/deps) and the trees that it tests. The steps whose rows
# watch windows, pictures or clocks hold the clock lock, so that they run one after another; the
# builds and installs run beside them, and once the host's suite is done, the emulated
# architectures and the fuzzing (a count of inputs, not a time).
enable_testing()
set(step ${CMAKE_CURRENT_LIST_DIR}/../scripts/step)

# suite_step(NAME [CLOCK] [SETUP FIXTURE] [NEEDS FIXTURE ...] [AFTER TEST ...])
function(suite_step name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "CLOCK" "SETUP" "NEEDS;AFTER")
  add_test(NAME ${name} COMMAND ${step} ${name})
  # Only a hang's limit: every step ends long before it on a machine of two cores.
  set_tests_properties(${name} PROPERTIES TIMEOUT 3600)
  if(arg_CLOCK)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK clock)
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

# The test tree, and what the clock's steps need, in their order: installs go one at a time
# (scripts/deps' lock), so each comes after the one that the step before needs.
suite_step(tree-test SETUP tree-test)
suite_step(packages-host SETUP packages-host)
suite_step(packages-tools SETUP packages-tools AFTER packages-host)
suite_step(tree-windows SETUP tree-windows AFTER packages-tools)
suite_step(packages-xwayland SETUP packages-xwayland AFTER tree-windows)
suite_step(packages-web SETUP packages-web AFTER packages-xwayland)
suite_step(tree-web SETUP tree-web NEEDS packages-web)
suite_step(packages-browser SETUP packages-browser AFTER packages-web)
suite_step(tree-sanitize SETUP tree-sanitize NEEDS packages-host)

suite_step(host CLOCK NEEDS tree-test packages-host)
suite_step(host-tools CLOCK NEEDS tree-test packages-host packages-tools AFTER host)
suite_step(windows CLOCK NEEDS tree-test tree-windows AFTER host-tools)
suite_step(xwayland CLOCK NEEDS tree-test packages-host packages-xwayland AFTER windows)
suite_step(web CLOCK NEEDS tree-test tree-web AFTER xwayland)
suite_step(browsers CLOCK NEEDS tree-test tree-web packages-browser AFTER web)
suite_step(sanitizers CLOCK NEEDS tree-sanitize AFTER browsers)
# The zips' first builds come from the windows and web steps.
suite_step(reproducible NEEDS tree-test tree-windows tree-web AFTER windows web)
# Once the host's suite, the heaviest of the clock's steps, has had the cores to itself.
suite_step(cross AFTER host-tools)
suite_step(fuzzing AFTER host-tools)
