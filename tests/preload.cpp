// Loaded into the real viewer by the end-to-end tests only (LD_PRELOAD), never part of the
// program: with draws.cpp it fixes the generator's draws, it logs every finished drawing pass, so
// that a test can predict each picture and knows when it has been drawn, and it makes the events
// that a test cannot make from outside at the right moment.
//   ROESSLER_TEST_DRAWS    comma-separated 15-bit draws, taken in turn; the last one repeats
//   ROESSLER_TEST_PASSES   a file that gets one line per drawing pass, a glFlush after points were
//                          plotted (not a flush that shows the window black): "pass" and the
//                          process's minor page faults so far
//   ROESSLER_TEST_RESIZE   "map WxH WxH ..." or "init WxH ...": the window is asked for these sizes
//                          in quick succession as it is mapped, or as the one-time initialisation
//                          sets its first pixel mapping (between the map and the first pass)
//   ROESSLER_TEST_FAIL     "x": the first pass ends in an X protocol error (freeing a pixmap that
//                          is not); "toolkit": in a fatal error of freeglut's (a second glutInit)
//   ROESSLER_TEST_EXIT     a file that gets the line "exit handlers ran" when the process ends
//                          through the normal exit (the handler is registered as the library loads,
//                          so before the toolkit's own)
#include <GL/glut.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <sys/resource.h>

static bool plotted;

static void *next(const char *name)
{
    void *f = dlsym(RTLD_NEXT, name);
    if (!f)
        abort();
    return f;
}

static void append(const char *file, const char *line)
{
    if (FILE *f = fopen(file, "a")) {
        (void)fputs(line, f);
        (void)fclose(f);
    }
}

static void exit_handler()
{
    if (const char *file = getenv("ROESSLER_TEST_EXIT"))
        append(file, "exit handlers ran\n");
}

__attribute__((constructor)) static void loaded()
{
    atexit(exit_handler);
}

// Asks for the sizes that ROESSLER_TEST_RESIZE lists when its first word is when.
static void resize(const char *when, Display *display, Window window)
{
    const char *plan = getenv("ROESSLER_TEST_RESIZE");
    size_t n = strlen(when);
    if (!plan || strncmp(plan, when, n) != 0 || plan[n] != ' ')
        return;
    unsigned w, h;
    int used;
    for (const char *p = plan + n; sscanf(p, " %ux%u%n", &w, &h, &used) == 2; p += used)
        XResizeWindow(display, window, w, h);
    XFlush(display);
}

extern "C" int XMapWindow(Display *display, Window window)
{
    static auto real = (int (*)(Display *, Window))next("XMapWindow");
    int result = real(display, window);
    resize("map", display, window);
    return result;
}

// The first call comes from the one-time initialisation, after the flush that shows the window
// black; the reshape callback's come later.
extern "C" void glOrtho(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top,
                        GLdouble near, GLdouble far)
{
    static auto real =
        (void (*)(GLdouble, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble))next("glOrtho");
    static bool first = true;
    real(left, right, bottom, top, near, far);
    if (first)
        resize("init", glXGetCurrentDisplay(), glXGetCurrentDrawable());
    first = false;
}

extern "C" void glBegin(GLenum mode)
{
    static auto real = (void (*)(GLenum))next("glBegin");
    plotted = true;
    real(mode);
}

extern "C" void glFlush(void)
{
    static auto real = (void (*)(void))next("glFlush");
    static bool first = true;
    real();
    if (!plotted)
        return;
    plotted = false;
    if (const char *log = getenv("ROESSLER_TEST_PASSES")) {
        struct rusage ru;
        getrusage(RUSAGE_SELF, &ru);
        char line[64];
        (void)snprintf(line, sizeof line, "pass %ld\n", ru.ru_minflt);
        append(log, line);
    }
    const char *fail = getenv("ROESSLER_TEST_FAIL");
    if (first && fail && strcmp(fail, "x") == 0) {
        Display *display = glXGetCurrentDisplay();
        XFreePixmap(display, None);
        XFlush(display); // the error comes back as the toolkit next reads the connection
    } else if (first && fail && strcmp(fail, "toolkit") == 0) {
        int argc = 1;
        char name[] = "roessler", *argv[] = {name, nullptr};
        glutInit(&argc, argv);
    }
    first = false;
}
