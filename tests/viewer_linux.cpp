// The end-to-end tests' viewer: the Linux binary, found by its window class; the test preload
// library fixes its draws and logs its passes.
#include "e2e.h"

const ViewerKind viewer_kind = {
    {ROESSLER_BIN}, "--classname '^roessler$'", {ROESSLER_BIN}, {{"LD_PRELOAD", PRELOAD_LIB}}, ""};
