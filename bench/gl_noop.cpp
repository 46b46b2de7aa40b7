// OpenGL entry points that do nothing but count the points: the drawing pass's own CPU work,
// without the driver.
#include <GL/gl.h>

long noop_points;

extern "C" {
void glClear(GLbitfield) {}
void glColor4f(GLfloat, GLfloat, GLfloat, GLfloat) {}
void glPointSize(GLfloat) {}
void glBegin(GLenum) {}
void glVertex2i(GLint, GLint)
{
    noop_points++;
}
void glEnd(void) {}
void glFlush(void) {}
}
