// Where the help would send a user of the page: the page takes no options, so no one asks for it
// there, but the program's start-up is the same everywhere.
#include "shell/shell.h"

const char more_help[] = "More on the page, under the picture.";
