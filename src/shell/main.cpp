// The viewer's entry: parameters, window, callbacks, first trajectory, main loop.
#include <GL/glut.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "render/render.h"
#include "shell/program_state.h"
#include "shell/shell.h"

// --help, -h or --version as the first argument: answered, and the process ends.
static void answer_info(const char *arg)
{
    int answered, written;

    info_option(arg, more_help, &answered, &written);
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
