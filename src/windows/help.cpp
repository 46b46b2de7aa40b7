// Where the help sends a Windows user for the rest: Windows has no manual, and the zip puts a
// readme beside the exe.
#include "shell/shell.h"

const char more_help[] = "More in README.txt beside roessler.exe.";
