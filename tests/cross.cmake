# The toolchain for the unit tests on another architecture, cross-built with Debian's compilers and
# run under qemu-user: ROESSLER_ARCH names the architecture as Debian does, and architectures.txt
# gives its GNU triplet, CMake's name for its processor and its emulator.
set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ROESSLER_ARCH)
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/architectures.txt arch_table REGEX "^[a-z]")
set(arch_row "")
foreach(row ${arch_table})
  string(REGEX REPLACE " +" ";" row "${row}")
  list(GET row 0 name)
  if(name STREQUAL "${ROESSLER_ARCH}")
    set(arch_row ${row})
  endif()
endforeach()
if(NOT arch_row)
  message(FATAL_ERROR "ROESSLER_ARCH is '${ROESSLER_ARCH}': name one of tests/architectures.txt "
                      "(e.g. ROESSLER_ARCH=arm64 cmake --preset cross)")
endif()
list(GET arch_row 1 triplet)
list(GET arch_row 2 processor)
list(GET arch_row 3 qemu)

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${processor})
set(CMAKE_C_COMPILER ${triplet}-gcc)
set(CMAKE_CXX_COMPILER ${triplet}-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${qemu} -L /usr/${triplet})
# qemu-i386 7.2 hangs in the child of every fork, and a death test forks: there the unit tests
# leave the death test out.
if(ROESSLER_ARCH STREQUAL i386)
  set(ROESSLER_TEST_FILTER "-*DeathTest.*" CACHE STRING "")
endif()
