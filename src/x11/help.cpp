// Where the help sends a Linux user for the rest: the manual page that the package installs.
#include "shell/shell.h"

const char more_help[] = "More in man roessler.";
