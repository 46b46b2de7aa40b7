// The viewer's entry: parameters, window, callbacks, first trajectory, main loop.
//
// What this file reads as is the whole program but for these hooks, each planted by a platform's
// folder at link or load time; nothing else stands between main and the toolkit:
// - Linux (src/x11/):
//   - window.cpp defines XMapWindow, which the dynamic linker binds freeglut's call to before
//     Xlib's: the window gets its class, icon and process before a window manager sees it, and
//     from then on a DestroyNotify (XESetWireToEvent) and a lost connection (XSetIOErrorHandler)
//     are watched for.
//   - window.cpp defines XGetWindowProperty the same way: until the window is mapped, a property
//     of a window that is gone reads as none (a crashed window manager's leftover).
//   - terminal.cpp registers an on_exit handler from a constructor, before main: with
//     ROESSLER_PAUSE_ON_FAILURE=1 a failing end waits for Enter.
// - Windows (src/windows/): the link wraps exit (-Wl,--wrap=exit) into console.cpp, which waits
//   for Enter on a failing end in a console of the viewer's own.
// - The web (src/web/): the toolkit is the page's own (toolkit.js: GLUT, WebGL and the C
//   library's system calls), whose glutMainLoop leaves main by an exception while the page keeps
//   the program alive. The link wraps glutCreateWindow into window.cpp, which refuses a canvas
//   without WebGL and sets up the GL layer (gl.cpp, which answers the OpenGL calls); and atof,
//   scanf, printf, fprintf and snprintf, where reading.cpp reads c and the prompt's word and
//   printing.cpp writes the program's texts as the C library does, without its general number
//   reader and formatter.
// Each platform's build also gives the help's last words (ROESSLER_MORE_HELP) and defines
// keep_memory (shell/platform.h).
#include <GL/glut.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "render/render.h"
#include "shell/geometry.h"
#include "shell/keys.h"
#include "shell/platform.h"
#include "shell/program_state.h"
#include "shell/startup.h"
#include "shell/window.h"

// --help, -h or --version as the first argument: answered, and the process ends.
static void answer_info(const char *arg)
{
    int answered, written;

    info_option(arg, ROESSLER_MORE_HELP, &answered, &written); // the platform's build says where
    if (!answered)
        return;
    if (!written) {
        (void)fprintf(stderr, "roessler: standard output: %s\n", strerror(errno));
        exit(1);
    }
    exit(0);
}

int main(int argc, char **argv)
{
    int accepted, geometry_ok, renderer_ok;

    keep_memory();
    start_state();
    if (argc < 2) {
        char word[16] = "";
        inputs("Input parameter c (2<c<20): ", word);
        take_c(word, &accepted);
    } else {
        answer_info(argv[1]);
        take_c(argv[1], &accepted);
    }
    if (!accepted) {
        printf("c must be 2<c<20 !");
        exit(1);
    }
    scale = 100.0 / c0;
    print_params(stdout);
    // Before the toolkit starts, so that the line precedes any message of the toolkit's.
    (void)fflush(stdout);
    fill_geometry(argc, argv, &geometry_ok);
    if (!geometry_ok)
        exit(1);

    // Before glutInit, so that a -geometry option on the command line overrides them.
    glutInitWindowPosition(100, 100);
    glutInitWindowSize(frame_w, frame_h);
    glutInit(&argc, argv);
    note_unknown(argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_SINGLE);
    glutCreateWindow(window_title);
    check_renderer(&renderer_ok);
    if (!renderer_ok)
        exit(1);
    glutDisplayFunc(display);
    glutReshapeFunc(resize);
    glutKeyboardFunc(keyboard);
    glutSpecialFunc(SpecialInput);
    Init();
    glutMainLoop();
    exit(0);
}
