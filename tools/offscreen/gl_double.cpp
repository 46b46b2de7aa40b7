// Recording definitions of the OpenGL and freeglut entry points that the libraries call; the tools
// and the tests link these in place of the real ones.
#include "gl_double.h"

#include <GL/glut.h>
#include <GL/gl.h>
#include <algorithm>
#include <initializer_list>

std::vector<GlCall> gl_calls;
Image gl_frame;
const char *gl_version = "4.5 (Compatibility Profile) Mesa 22.3.6";

static float clear_rgb[3];
static float cur_rgb[3];
static bool in_run;

void gl_reset(int w, int h)
{
    gl_calls.clear();
    // Room for a whole pass (some 400,000 calls at 800 x 600), so that recording one never copies
    // what it holds.
    gl_calls.reserve(1 << 19);
    gl_frame.w = w;
    gl_frame.h = h;
    gl_frame.rgb.assign(3 * w * h, 0);
    gl_frame.alt.assign(3 * w * h, 0);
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

static uint8_t nearest8(float c)
{
    return c <= 0 ? 0 : c >= 1 ? 255 : (uint8_t)(c * 255.0 + 0.5);
}

static uint8_t fixed8(float c)
{
    return c <= 0 ? 0 : c >= 1 ? 255 : (uint8_t)((int)(c * 32767.0f) >> 7);
}

bool Image::matches(int x, int y, uint32_t got) const
{
    for (int i = 0; i < 3; i++) {
        size_t at = 3 * (y * w + x) + i;
        int g = got >> (16 - 8 * i) & 0xff;
        if (g != rgb[at] && (alt.empty() || g != alt[at]))
            return false;
    }
    return true;
}

static void record(const char *fn, std::initializer_list<double> args = {})
{
    GlCall c{fn, (int)args.size(), {}};
    std::copy(args.begin(), args.end(), c.a);
    gl_calls.push_back(c);
}

static void fill(int x, int y, const float *rgb)
{
    if (x < 0 || x >= gl_frame.w || y < 0 || y >= gl_frame.h)
        return;
    size_t at = 3 * (y * gl_frame.w + x);
    for (int i = 0; i < 3; i++) {
        gl_frame.rgb[at + i] = nearest8(rgb[i]);
        gl_frame.alt[at + i] = fixed8(rgb[i]);
    }
}

// The real entry points lie in a shared library, behind a call that no optimiser sees through,
// and so do these: the arguments they record are those that the program passes, converted to the
// parameters' types. Inlined into the scene's colour code and vectorised (GCC 12 at -O3, or with
// link-time optimisation), a float parameter has been seen to reach the recording unrounded.
#if defined(__clang__)
#define ENTRY __attribute__((noinline))
#else
#define ENTRY __attribute__((noipa))
#endif

extern "C" {

ENTRY void glViewport(GLint x, GLint y, GLsizei w, GLsizei h)
{
    record("glViewport", {(double)x, (double)y, (double)w, (double)h});
}

ENTRY void glLoadIdentity(void)
{
    record("glLoadIdentity");
}

ENTRY void glOrtho(GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f)
{
    record("glOrtho", {l, r, b, t, n, f});
}

ENTRY void glClearColor(GLclampf r, GLclampf g, GLclampf b, GLclampf a)
{
    clear_rgb[0] = r;
    clear_rgb[1] = g;
    clear_rgb[2] = b;
    record("glClearColor", {r, g, b, a});
}

ENTRY void glClear(GLbitfield mask)
{
    record("glClear", {(double)mask});
    for (int y = 0; y < gl_frame.h; y++)
        for (int x = 0; x < gl_frame.w; x++)
            fill(x, y, clear_rgb);
}

ENTRY void glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a)
{
    cur_rgb[0] = r;
    cur_rgb[1] = g;
    cur_rgb[2] = b;
    record("glColor4f", {r, g, b, a});
}

ENTRY void glPointSize(GLfloat size)
{
    record("glPointSize", {size});
}

ENTRY void glBegin(GLenum mode)
{
    in_run = true;
    record("glBegin", {(double)mode});
}

ENTRY void glVertex2i(GLint x, GLint y)
{
    record("glVertex2i", {(double)x, (double)y});
    if (in_run)
        fill(x, y, cur_rgb);
}

ENTRY void glEnd(void)
{
    in_run = false;
    record("glEnd");
}

ENTRY const GLubyte *glGetString(GLenum name)
{
    record("glGetString", {(double)name});
    return name == GL_VERSION ? (const GLubyte *)gl_version : nullptr;
}

ENTRY void glFlush(void)
{
    record("glFlush");
}

ENTRY void glutPostRedisplay(void)
{
    record("glutPostRedisplay");
}

ENTRY void glutReshapeWindow(int width, int height)
{
    record("glutReshapeWindow", {(double)width, (double)height});
}
}
