// Recording definitions of the OpenGL and freeglut entry points that the libraries call; tests
// link these in place of the real ones.
#include "gl_double.h"

#include <GL/freeglut.h>
#include <GL/gl.h>
#include <algorithm>
#include <initializer_list>

// Records each GL call in order in gl_calls and, alongside, paints a software picture in gl_frame,
// so a test can check the calls or the pixels. glClearColor and glColor4f leave their colour in
// static state, which glClear and the vertices of an open run then paint with. gl_reset sizes the
// frame and starts a new recording.
std::vector<GlCall> gl_calls;
Image gl_frame;

static float clear_rgb[3];
static float cur_rgb[3];
static bool in_run;

void gl_reset(int w, int h)
{
    gl_calls.clear();
    gl_frame.w = w;
    gl_frame.h = h;
    gl_frame.rgb.assign(3 * w * h, 0);
    // The clear and drawing colours are not reset, so they carry over into the next recording.
    in_run = false;
}

std::vector<GlCall> gl_calls_named(const std::string &fn)
{
    std::vector<GlCall> out;
    for (const GlCall &c : gl_calls)
        if (c.fn == fn)
            out.push_back(c);
    return out;
}

// Splits the recorded vertices at each glBegin; a run without vertices stays as an empty entry. A
// vertex must have a glBegin before it in the recording, since back() needs a run.
std::vector<std::vector<Pixel>> gl_runs()
{
    std::vector<std::vector<Pixel>> runs;
    for (const GlCall &c : gl_calls) {
        if (c.fn == "glBegin")
            runs.emplace_back();
        else if (c.fn == "glVertex2i")
            runs.back().push_back({(int)c.a[0], (int)c.a[1]});
    }
    return runs;
}

uint8_t gl_to8(float c)
{
    if (c <= 0)
        return 0;
    if (c >= 1)
        return 255;
    // Adding a half rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
    return (uint8_t)(c * 255.0f + 0.5f);
}

static void record(const char *fn, std::initializer_list<double> args = {})
{
    GlCall c{fn, (int)args.size(), {}};
    // Nothing bounds this copy, so a must have room for the longest list, the six of glOrtho.
    std::copy(args.begin(), args.end(), c.a);
    gl_calls.push_back(c);
}

static void fill(int x, int y, const float *rgb)
{
    // Points off the frame are dropped, which also keeps the index below in range.
    if (x < 0 || x >= gl_frame.w || y < 0 || y >= gl_frame.h)
        return;
    // Rows follow y upwards from 0: in a frame 400 wide, (2, 1) starts at byte 3 * 402 = 1206.
    uint8_t *p = &gl_frame.rgb[3 * (y * gl_frame.w + x)];
    for (int i = 0; i < 3; i++)
        p[i] = gl_to8(rgb[i]);
}

extern "C" {

void glViewport(GLint x, GLint y, GLsizei w, GLsizei h)
{
    record("glViewport", {(double)x, (double)y, (double)w, (double)h});
}

void glLoadIdentity(void)
{
    record("glLoadIdentity");
}

void glOrtho(GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f)
{
    record("glOrtho", {l, r, b, t, n, f});
}

void glClearColor(GLclampf r, GLclampf g, GLclampf b, GLclampf a)
{
    clear_rgb[0] = r;
    clear_rgb[1] = g;
    clear_rgb[2] = b;
    record("glClearColor", {r, g, b, a});
}

void glClear(GLbitfield mask)
{
    record("glClear", {(double)mask});
    // The whole frame is painted, whatever the mask.
    for (int y = 0; y < gl_frame.h; y++)
        for (int x = 0; x < gl_frame.w; x++)
            fill(x, y, clear_rgb);
}

void glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a)
{
    cur_rgb[0] = r;
    cur_rgb[1] = g;
    cur_rgb[2] = b;
    record("glColor4f", {r, g, b, a});
}

void glPointSize(GLfloat size)
{
    record("glPointSize", {size});
}

void glBegin(GLenum mode)
{
    in_run = true;
    record("glBegin", {(double)mode});
}

void glVertex2i(GLint x, GLint y)
{
    record("glVertex2i", {(double)x, (double)y});
    // Coordinates are taken as pixels, because glOrtho and glViewport are only recorded and
    // transform nothing.
    if (in_run)
        fill(x, y, cur_rgb);
}

void glEnd(void)
{
    in_run = false;
    record("glEnd");
}

void glFlush(void)
{
    record("glFlush");
}

void glutPostRedisplay(void)
{
    record("glutPostRedisplay");
}
}
