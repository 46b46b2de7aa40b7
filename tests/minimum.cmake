# The build's stated CMake minimum is one: CMakeLists.txt's cmake_minimum_required and the
# presets' cmakeMinimumRequired name the same version.
#   cmake -DROOT=source-folder -P tests/minimum.cmake
file(STRINGS ${ROOT}/CMakeLists.txt line REGEX "^cmake_minimum_required\\(VERSION [0-9.]+\\)$")
string(REGEX REPLACE ".*VERSION ([0-9.]+)\\)" "\\1" lists "${line}")
file(READ ${ROOT}/CMakePresets.json presets)
foreach(part major minor patch)
  string(JSON ${part} GET "${presets}" cmakeMinimumRequired ${part})
endforeach()
if(NOT lists VERSION_EQUAL "${major}.${minor}.${patch}")
  message(FATAL_ERROR "minimum: CMakeLists.txt asks for CMake '${lists}', the presets for "
                      "${major}.${minor}.${patch}")
endif()
message("minimum: CMake ${lists} in CMakeLists.txt and the presets")
