// What the viewer needs of X beyond the toolkit: the window's class, icon and process, there
// before a window manager first sees the window; the end of the process once the window is gone;
// and a start that survives what a crashed window manager leaves behind.
//
// freeglut maps its window inside glutCreateWindow, with neither class nor icon, and then waits
// until the window is shown, which for an iconic window may be never. A window manager reads the
// class when it first manages the window (its rules match on it), so the viewer defines its own
// XMapWindow: the dynamic linker binds freeglut's call to it before Xlib's, and it gives the
// window what it lacks, then maps it with Xlib's. Such a definition must be in the program's
// dynamic symbols whatever the build's flags: hence the explicit default visibility.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xlibint.h>
#include <X11/Xproto.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xext.h>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <unistd.h>

#define EXPORTED __attribute__((visibility("default")))

static Window window;
static Atom wm_protocols, wm_delete_window;
static Bool (*convert_destroy)(Display *, XEvent *, xEvent *);
static XIOErrorHandler lost_handler;
static XErrorHandler xlib_errors;
static bool read_gone_window;

// The window's icon, as _NET_WM_ICON wants it: width, height, then ARGB pixels row by row, for
// each size; drawn by the viewer's own renderer (scripts/icon).
static const unsigned long icon[] = {
#include "x11/icon_pixels.inc"
};

// Xlib's definition of a function that the viewer defines too.
static void *xlib(const char *name)
{
    void *f = dlsym(RTLD_NEXT, name);

    if (!f) {
        (void)fprintf(stderr, "roessler: no %s in the X library: %s\n", name, dlerror());
        exit(1);
    }
    return f;
}

static bool closes(const XEvent *event)
{
    const XClientMessageEvent &message = event->xclient;

    return event->type == ClientMessage && message.window == window &&
           message.message_type == wm_protocols && (Atom)message.data.l[0] == wm_delete_window;
}

// The window is gone, and its resources with it: the errors that the toolkit's clean-up meets in
// letting go of them again are no news. Every other error is Xlib's as before.
static int gone_window_errors(Display *display, XErrorEvent *error)
{
    return error->resourceid == window ? 0 : xlib_errors(display, error);
}

// freeglut ignores the destruction of its window, and the process would wait for events forever.
// As Xlib reads it off the connection, it becomes what a window manager's close is: the toolkit
// then ends the process as for a close, with the normal exit and every exit handler. (Nothing may
// end the process here: Xlib holds the connection's lock, which the toolkit's clean-up needs.)
static Bool on_destroy(Display *display, XEvent *event, xEvent *wire)
{
    Bool queued = convert_destroy(display, event, wire);

    if (queued && event->xdestroywindow.window == window) {
        XErrorHandler before = XSetErrorHandler(gone_window_errors);
        if (before != gone_window_errors)
            xlib_errors = before;
        XClientMessageEvent &message = event->xclient;
        message.type = ClientMessage;
        message.window = window;
        message.message_type = wm_protocols;
        message.format = 32;
        message.data.l[0] = (long)wm_delete_window;
        message.data.l[1] = CurrentTime;
    }
    return queued;
}

// Until the window is first shown, freeglut waits inside glutCreateWindow for it to be mapped, and
// nothing else runs: for a window started iconic, perhaps for ever. The viewer waits first, for the
// map or for the window's end, so that a close (or destruction) while it is still hidden ends the
// process as it would later.
static Bool shown_or_closed(Display *, XEvent *event, XPointer)
{
    return (event->type == MapNotify && event->xmap.window == window) || closes(event);
}

static void await_shown(Display *display)
{
    XEvent event;

    XPeekIfEvent(display, &event, shown_or_closed, nullptr);
    if (closes(&event))
        exit(0);
}

// The process behind the window, so that a manager can offer to end a window that stopped
// answering and a launcher can tie the window to what it started. freeglut sets the id only where
// it finds a manager that follows the EWMH (with none running, never); the viewer sets it on every
// window, before the first map. The machine the id belongs to (WM_CLIENT_MACHINE) Xlib already
// sets, in the toolkit's XSetWMProperties before the map.
static void name_process(Display *display)
{
    long pid = getpid();

    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char *>(&pid), 1);
}

// The class name by which desktops match the window with its launcher and group it, the icon and
// the process.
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
    name_process(display);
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
    lost_handler = XSetIOErrorHandler(on_lost);
}

extern "C" EXPORTED int XMapWindow(Display *display, Window w)
{
    using Map = int (*)(Display *, Window);
    static Map map = (Map)xlib("XMapWindow");

    if (window)
        return map(display, w);
    window = w;
    describe(display);
    watch(display);
    int result = map(display, w);
    await_shown(display);
    return result;
}

static int start_errors(Display *display, XErrorEvent *error)
{
    if (error->error_code == BadWindow && error->request_code == X_GetProperty) {
        read_gone_window = true;
        return 0;
    }
    return xlib_errors(display, error);
}

// freeglut's start reads _NET_SUPPORTING_WM_CHECK on the window that the root window names as the
// window manager's. A manager that ended without its clean-up (killed, crashed, replaced) leaves
// the name of a window that no longer exists, and freeglut ends on the error. Until the viewer's
// window is mapped, a property of a window that is gone reads as no property at all, as a manager
// that left nothing behind reads; every other error goes to Xlib's handler, and after the start
// every read is Xlib's alone. The root window is left as it was found.
extern "C" EXPORTED int XGetWindowProperty(Display *display, Window w, Atom property, long offset,
                                           long length, Bool remove, Atom type, Atom *actual_type,
                                           int *actual_format, unsigned long *items,
                                           unsigned long *after, unsigned char **value)
{
    using Get = int (*)(Display *, Window, Atom, long, long, Bool, Atom, Atom *, int *,
                        unsigned long *, unsigned long *, unsigned char **);
    static Get get = (Get)xlib("XGetWindowProperty");

    if (window)
        return get(display, w, property, offset, length, remove, type, actual_type,
                   actual_format, items, after, value);
    read_gone_window = false;
    xlib_errors = XSetErrorHandler(start_errors);
    int status = get(display, w, property, offset, length, remove, type, actual_type,
                     actual_format, items, after, value);
    XSetErrorHandler(xlib_errors);
    if (!read_gone_window)
        return status;
    *actual_type = None;
    *actual_format = 0;
    *items = *after = 0;
    *value = nullptr;
    return Success;
}
