// What the viewer needs of the browser beyond the toolkit. The program lives on in the page's
// events once main has returned, so the page starts it with its runtime kept alive; an exit must
// then end it for real: the output flushed, the toolkit's key handlers removed, the page told.
// The link wraps exit (-Wl,--wrap=exit) so that every exit of the program's comes here.
#include <emscripten/emscripten.h>

#include "shell/shell.h"

// The name is the linker's: __wrap_ and the wrapped symbol.
// NOLINTNEXTLINE(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
extern "C" void __wrap_exit(int status)
{
    emscripten_force_exit(status);
}
