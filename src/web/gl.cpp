// The few OpenGL 1.x calls that the renderer makes, over WebGL. A pass sends each pixel as its own
// point between glBegin and glEnd, some 180,000 of them; one WebGL draw call each would take
// seconds. Here the points and their colours are gathered into one buffer and drawn with one call
// when the pass ends (glFlush), or sooner when something that changes their drawing comes first.
// Those points fall on some 45,000 pixels, and a point only replaces the pixel under it (there is
// no blending and no depth): so a point on a pixel already in the buffer takes that entry's
// colour instead of a new entry, and WebGL draws each pixel once, with the same result.
#include <GL/gl.h>
#include <cstddef>
#include <webgl/webgl1.h>

#include "gl.h"

// A point as WebGL reads it: its pixel, and its colour as the 8-bit values that the desktop's
// frame buffer stores.
struct Point {
    GLshort x, y;
    GLubyte rgba[4];
};

// Enough for every pass seen (under 50,000 pixels); a larger pass is drawn in several calls.
const int batch_max = 1 << 18;
// Points on pixels 0 ... grid - 1 in both directions, which holds the drawing frame, are found
// again by their pixel; others are simply added.
const int grid = 1024;

static Point batch[batch_max];
static int batched;
static int slot[grid * grid]; // 1 + the batch index of the point on each pixel, 0 for none
static GLubyte colour[4] = {255, 255, 255, 255};
static GLfloat point_size = 1;
// The projection: window x = map[0] * x + map[1], y = map[2] * y + map[3], in clip coordinates.
static double map[4] = {1, 0, 1, 0};
static GLuint program, buffer;
static GLint map_at, size_at;

static const char *const vertex_shader =
    "attribute vec2 pixel;\n"
    "attribute vec4 colour;\n"
    "uniform vec4 map;\n"
    "uniform float size;\n"
    "varying vec4 shade;\n"
    "void main() {\n"
    "  gl_Position = vec4(pixel * map.xz + map.yw, 0.0, 1.0);\n"
    "  gl_PointSize = size;\n"
    "  shade = colour;\n"
    "}\n";

// Each 8-bit value n arrives as n / 255 and is stored back as n.
static const char *const fragment_shader = "precision mediump float;\n"
                                           "varying vec4 shade;\n"
                                           "void main() {\n"
                                           "  gl_FragColor = vec4(shade.rgb, 1.0);\n"
                                           "}\n";

static GLuint compile(GLenum kind, const char *source)
{
    GLuint shader = emscripten_glCreateShader(kind);

    emscripten_glShaderSource(shader, 1, &source, nullptr);
    emscripten_glCompileShader(shader);
    return shader;
}

static void set_up()
{
    program = emscripten_glCreateProgram();
    emscripten_glAttachShader(program, compile(GL_VERTEX_SHADER, vertex_shader));
    emscripten_glAttachShader(program, compile(GL_FRAGMENT_SHADER, fragment_shader));
    emscripten_glBindAttribLocation(program, 0, "pixel");
    emscripten_glBindAttribLocation(program, 1, "colour");
    emscripten_glLinkProgram(program);
    emscripten_glUseProgram(program);
    map_at = emscripten_glGetUniformLocation(program, "map");
    size_at = emscripten_glGetUniformLocation(program, "size");
    emscripten_glGenBuffers(1, &buffer);
    emscripten_glBindBuffer(GL_ARRAY_BUFFER, buffer);
    emscripten_glEnableVertexAttribArray(0);
    emscripten_glEnableVertexAttribArray(1);
    emscripten_glVertexAttribPointer(0, 2, GL_SHORT, GL_FALSE, sizeof(Point), nullptr);
    // GL takes an attribute's offset into the buffer as a pointer.
    const void *rgba_at = reinterpret_cast<const void *>( // NOLINT(performance-no-int-to-ptr)
        offsetof(Point, rgba));
    emscripten_glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Point), rgba_at);
}

// As soon as the toolkit has made the canvas's context current (window.cpp). One point is drawn
// where no pixel lies, outside the drawing buffer: the browser's GL builds the shaders and its
// drawing pipeline then, while the program computes its trajectory, and not in the first pass.
void gl_set_up()
{
    static const Point nowhere = {-2, -2, {0, 0, 0, 255}};

    set_up();
    emscripten_glUniform4f(map_at, 1, 0, 1, 0);
    emscripten_glUniform1f(size_at, 1);
    emscripten_glBufferData(GL_ARRAY_BUFFER, sizeof nowhere, &nowhere, GL_STREAM_DRAW);
    emscripten_glDrawArrays(GL_POINTS, 0, 1);
}

static int *slot_of(int x, int y)
{
    static int none;

    none = 0;
    return x >= 0 && x < grid && y >= 0 && y < grid ? &slot[y * grid + x] : &none;
}

// Draws what has been gathered, with the projection and point size under which it was gathered.
static void draw_batch()
{
    if (batched == 0)
        return;
    emscripten_glUniform4f(map_at, (GLfloat)map[0], (GLfloat)map[1], (GLfloat)map[2],
                           (GLfloat)map[3]);
    emscripten_glUniform1f(size_at, point_size);
    emscripten_glBufferData(GL_ARRAY_BUFFER, batched * (GLsizeiptr)sizeof(Point), batch,
                            GL_STREAM_DRAW);
    emscripten_glDrawArrays(GL_POINTS, 0, batched);
    for (int i = 0; i < batched; i++)
        *slot_of(batch[i].x, batch[i].y) = 0;
    batched = 0;
}

// As the desktop's frame buffer stores a colour component: clamped to 0 ... 1, times 255,
// rounded to nearest, a half up. A float times 255 is exact in a double, and so is that plus a
// half, so no tie is rounded twice; truncating it is lround's result, without lround's call,
// which was a fifth of a pass in the browser.
static GLubyte to_byte(GLfloat c)
{
    if (!(c > 0))
        return 0;
    if (c >= 1)
        return 255;
    return (GLubyte)(c * 255.0 + 0.5); // NOLINT(bugprone-incorrect-roundings): exact, as above
}

extern "C" {

void glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a)
{
    colour[0] = to_byte(r);
    colour[1] = to_byte(g);
    colour[2] = to_byte(b);
    colour[3] = to_byte(a);
}

void glPointSize(GLfloat size)
{
    if (size != point_size)
        draw_batch();
    point_size = size;
}

// Only points are drawn; glBegin and glEnd mark nothing that the batch needs.
void glBegin(GLenum mode)
{
    (void)mode;
}

void glEnd(void) {}

void glVertex2i(GLint x, GLint y)
{
    int *s = slot_of(x, y);

    if (*s == 0) {
        if (batched == batch_max)
            draw_batch();
        batch[batched].x = (GLshort)x;
        batch[batched].y = (GLshort)y;
        *s = ++batched;
    }
    for (int i = 0; i < 4; i++)
        batch[*s - 1].rgba[i] = colour[i];
}

void glClearColor(GLclampf r, GLclampf g, GLclampf b, GLclampf a)
{
    emscripten_glClearColor(r, g, b, a);
}

void glClear(GLbitfield mask)
{
    draw_batch();
    emscripten_glClear(mask);
}

void glViewport(GLint x, GLint y, GLsizei width, GLsizei height)
{
    draw_batch();
    emscripten_glViewport(x, y, width, height);
}

void glLoadIdentity(void)
{
    draw_batch();
    map[0] = 1;
    map[1] = 0;
    map[2] = 1;
    map[3] = 0;
}

// An orthographic projection multiplied onto the current one, as OpenGL does; depth is unused.
void glOrtho(GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f)
{
    double sx = 2 / (r - l), tx = -(r + l) / (r - l);
    double sy = 2 / (t - b), ty = -(t + b) / (t - b);

    (void)n;
    (void)f;
    draw_batch();
    map[1] += map[0] * tx;
    map[0] *= sx;
    map[3] += map[2] * ty;
    map[2] *= sy;
}

void glFlush(void)
{
    draw_batch();
    emscripten_glFlush();
}
}
