// The viewer's entry: parameters, window, callbacks, first trajectory, main loop.
#include <GL/freeglut.h>
#include <cstdio>
#include <cstdlib>

#include "render/render.h"
#include "shell/program_state.h"
#include "shell/shell.h"

int main(int argc, char **argv)
{
    int ok;

    keep_memory();
    a0 = 0.2;
    b0 = 0.2;
    ixc = 400;
    iyc = 450;
    iph = 30;
    ith = 30;
    if (argc < 2) {
        char word[16] = "";
        inputs("Input parameter c (2<c<20): ", word);
        take_c(word, &ok);
    } else {
        info_option(argv[1], &ok);
        if (ok)
            exit(0);
        take_c(argv[1], &ok);
    }
    if (!ok) {
        printf("c must be 2<c<20 !");
        exit(1);
    }
    scale = 100.0 / c0;
    print_params(stdout);
    // Before the toolkit starts, so that the line precedes any message of the toolkit's.
    (void)fflush(stdout);
    fill_geometry(argc, argv, &ok);
    if (!ok)
        exit(1);

    // Before glutInit, so that a -geometry option on the command line overrides them.
    glutInitWindowPosition(100, 100);
    glutInitWindowSize(frame_w, frame_h);
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_SINGLE);
    glutCreateWindow("Roessler attrractor - projected view");
    glutDisplayFunc(display);
    glutReshapeFunc(resize);
    glutKeyboardFunc(keyboard);
    glutSpecialFunc(SpecialInput);
    Init();
    glutMainLoop();
    exit(0);
}
