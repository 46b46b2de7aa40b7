// What the viewer needs of X beyond the toolkit. freeglut makes the window's GL context current
// before it calls back, so the display connection and the window are GLX's current ones.
#include <GL/glut.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cstdio>
#include <unistd.h>

#include "shell/shell.h"

static Window window;
static XErrorHandler xlib_handler;

// freeglut ignores the destruction of its window by another client: the process would wait for
// events forever, or end in Xlib's error exit when it next draws. An error that says the window
// no longer exists ends it as a window manager's close does. It ends at once, without the
// toolkit's clean-up, which would only ask X to destroy the window again.
static int on_error(Display *display, XErrorEvent *error)
{
    int code = error->error_code;

    if (error->resourceid == window && (code == BadWindow || code == BadDrawable)) {
        (void)fflush(stdout);
        _exit(0);
    }
    return xlib_handler(display, error);
}

// A window destroyed while nothing is drawn would go unnoticed. The server unmaps a window before
// it destroys it, so a hidden window is asked about, with a round trip that ends in on_error if it
// is gone; an iconified one still exists and goes on.
static void window_status(int state)
{
    Display *display = glXGetCurrentDisplay();
    XWindowAttributes attributes;

    if (state != GLUT_HIDDEN)
        return;
    XGetWindowAttributes(display, window, &attributes);
    XSync(display, False);
}

// Gives the window the class name by which desktops match it with a launcher and group it, which
// freeglut leaves out, and watches for its destruction: by its errors and by its being hidden.
void watch_window()
{
    Display *display = glXGetCurrentDisplay();
    XClassHint hint;
    char name[] = "roessler", klass[] = "Roessler";

    window = glXGetCurrentDrawable();
    hint.res_name = name;
    hint.res_class = klass;
    XSetClassHint(display, window, &hint);
    xlib_handler = XSetErrorHandler(on_error);
    glutWindowStatusFunc(window_status);
}
