// What the viewer needs of the browser beyond the toolkit. The program lives on in the page's
// events once main has returned, so the page starts it with its runtime kept alive; an exit must
// then end it for real: the output flushed, the toolkit's key handlers removed, the page told.
// The link wraps exit (-Wl,--wrap=exit) so that every exit of the program's comes here.
// A window without a GL context is a toolkit failure, as it is on the desktop: the browser's
// toolkit returns 0 for it where freeglut ends the process, so the link wraps glutCreateWindow
// too (-Wl,--wrap=glutCreateWindow); a window that has its context sets up the GL layer at once.
#include <emscripten/emscripten.h>
#include <GL/glut.h>
#include <cstdio>
#include <cstdlib>

#include "gl.h"
#include "shell/platform.h"

// The names are the linker's: __wrap_ and __real_ with the wrapped symbol.
// NOLINTBEGIN(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
extern "C" int __real_glutCreateWindow(const char *title);

extern "C" void __wrap_exit(int status)
{
    emscripten_force_exit(status);
}

extern "C" int __wrap_glutCreateWindow(const char *title)
{
    int window = __real_glutCreateWindow(title);

    if (window == 0) {
        (void)fputs("roessler: this browser could not make a WebGL context for the picture; "
                    "WebGL is switched off or not supported here.\n",
                    stderr);
        exit(1);
    }
    gl_set_up();
    return window;
}
// NOLINTEND(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)

// The browser's GL keeps its own buffers; the allocator has nothing to keep.
void keep_memory() {}
