// The floor for start-up: a freeglut program that opens the same window and only clears it, with
// one point plotted, which is how the test library tells a drawn picture from a bare flush.
#include <GL/glut.h>

static void display()
{
    glClear(GL_COLOR_BUFFER_BIT);
    glBegin(GL_POINTS);
    glVertex2i(0, 0);
    glEnd();
    glFlush();
}

int main(int argc, char **argv)
{
    glutInitWindowPosition(100, 100);
    glutInitWindowSize(800, 600);
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_SINGLE);
    glutCreateWindow("clear only");
    glutDisplayFunc(display);
    glutMainLoop();
    return 0;
}
