// The key callbacks and the four view controls behind the arrow keys.
#include <GL/glut.h>
#include <cstdlib>

#include "attractor/attractor.h"
#include "shell/keys.h"
#include "shell/program_state.h"

void keyboard(unsigned char key, int x, int y)
{
    (void)x;
    (void)y;
    switch (key) {
    case 27:
    case 'Q':
    case 'q':
        exit(0);
    case 'R':
    case 'r':
        get_orbit();
        glutPostRedisplay();
        break;
    default:
        break;
    }
}

void SpecialInput(int key, int x, int y)
{
    (void)x;
    (void)y;
    switch (key) {
    case GLUT_KEY_LEFT:
        phup();
        break;
    case GLUT_KEY_UP:
        thdown();
        break;
    case GLUT_KEY_RIGHT:
        phdown();
        break;
    case GLUT_KEY_DOWN:
        thup();
        break;
    default:
        break;
    }
}

// Each control asks for a redraw even at its limit, so a press is always answered by a pass.
void thup()
{
    if (ith < 90)
        ith++;
    glutPostRedisplay();
}

void thdown()
{
    if (ith > 0)
        ith--;
    glutPostRedisplay();
}

void phup()
{
    if (iph < 360)
        iph++;
    glutPostRedisplay();
}

void phdown()
{
    if (iph > -360)
        iph--;
    glutPostRedisplay();
}
