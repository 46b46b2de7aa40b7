// What the viewer needs of X beyond the toolkit: the window's class and icon, there before a window
// manager first sees the window, and the end of the process once the window is gone.
//
// freeglut maps its window inside glutCreateWindow, with neither class nor icon, and then waits
// until the window is shown, which for an iconic window may be never. A window manager reads the
// class when it first manages the window (its rules match on it), so the viewer defines its own
// XMapWindow: the dynamic linker binds freeglut's call to it before Xlib's, and it gives the
// window what it lacks, then maps it with Xlib's.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xlibint.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xext.h>
#include <cstdio>
#include <dlfcn.h>
#include <unistd.h>

static Window window;
static Atom wm_protocols, wm_delete_window;
using Converter = Bool (*)(Display *, XEvent *, xEvent *);
static Converter convert_destroy, convert_message;
static XIOErrorHandler lost_handler;

// The window's icon, as _NET_WM_ICON wants it: width, height, then ARGB pixels row by row, for
// each size; drawn by the viewer's own renderer (scripts/icon).
static const unsigned long icon[] = {
#include "x11/icon_pixels.inc"
};

static void end()
{
    (void)fflush(stdout);
    _exit(0);
}

// freeglut ignores the destruction of its window: the process would wait for events forever. A
// window manager's close while freeglut still waits for the window to be shown would go unheard
// too. Both are caught as Xlib reads them off the connection, whatever the toolkit is doing then,
// and end the process as a close does. It ends at once, without the toolkit's clean-up, which
// would only ask X to destroy the window again.
static Bool on_destroy(Display *display, XEvent *event, xEvent *wire)
{
    Bool queued = convert_destroy(display, event, wire);

    if (event->xdestroywindow.window == window)
        end();
    return queued;
}

static Bool on_message(Display *display, XEvent *event, xEvent *wire)
{
    Bool queued = convert_message(display, event, wire);
    const XClientMessageEvent &message = event->xclient;

    if (message.window == window && message.message_type == wm_protocols &&
        (Atom)message.data.l[0] == wm_delete_window)
        end();
    return queued;
}

// The class name by which desktops match the window with its launcher and group it, and the icon.
static void describe(Display *display)
{
    XClassHint hint;
    char name[] = "roessler", klass[] = "Roessler";

    hint.res_name = name;
    hint.res_class = klass;
    XSetClassHint(display, window, &hint);
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char *>(icon),
                    sizeof icon / sizeof icon[0]);
}

static int quiet(Display *, const char *, const char *)
{
    return 0;
}

// Xlib's handler of a lost connection prints its message and exits. At that exit the toolkit's
// clean-up closes the display, and the GL driver, letting go of the window, makes its first call
// through libXext, which asks the dead connection for MIT-SHM and would add a misleading
// "extension MIT-SHM missing" to Xlib's message. Nothing after the loss is worth saying.
static int on_lost(Display *display)
{
    XSetExtensionErrorHandler(quiet);
    return lost_handler(display);
}

static void watch(Display *display)
{
    wm_protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    wm_delete_window = XInternAtom(display, "WM_DELETE_WINDOW", False);
    convert_destroy = XESetWireToEvent(display, DestroyNotify, on_destroy);
    convert_message = XESetWireToEvent(display, ClientMessage, on_message);
    lost_handler = XSetIOErrorHandler(on_lost);
}

extern "C" int XMapWindow(Display *display, Window w)
{
    using Map = int (*)(Display *, Window);
    static Map map = (Map)dlsym(RTLD_NEXT, "XMapWindow");

    if (!window) {
        window = w;
        describe(display);
        watch(display);
    }
    return map(display, w);
}
