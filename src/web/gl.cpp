// The few OpenGL 1.x calls that the renderer makes, over WebGL. A pass sends each pixel as its own
// point between glBegin and glEnd, some 180,000 of them; one WebGL draw call each would take
// seconds. A point of size 1 only replaces the pixel under it (there is no blending and no
// depth), so here each point is written into a copy of the drawing buffer in memory, the frame,
// and the pass ends (glFlush) by handing the frame to WebGL as a texture and drawing it once,
// over the whole viewport: the same pixels as a point each, with one draw of two triangles.
#include <GL/gl.h>
#include <algorithm>
#include <webgl/webgl1.h>

#include "gl.h"

// Frames up to this size in both directions, which holds the drawing frame; the canvas keeps
// its 800 x 600.
const int frame_max = 1024;

// The frame's pixels as the desktop's frame buffer stores them, 8 bits a component, row by row
// from the bottom as GL numbers them; view_w x view_h of it are in use. A pixel is one word
// whose bytes in memory are its red, green, blue and alpha (WebAssembly is little-endian), as
// WebGL reads a texture's RGBA bytes.
static GLuint frame[frame_max * frame_max];
static int view_w, view_h;
static GLuint colour = 0xffffffff, clear_colour;
// The projection: window x = map[0] * x + map[1], y = map[2] * y + map[3], in clip coordinates;
// and with the viewport after it, in the viewport's pixels: x = to_window[0] * x + to_window[1],
// y = to_window[2] * y + to_window[3].
static double map[4] = {1, 0, 1, 0};
static double to_window[4];
static GLuint program, buffer, texture;

// The viewport's corners, and the texture's coordinates across it.
static const char *const vertex_shader = "attribute vec2 corner;\n"
                                         "varying vec2 at;\n"
                                         "void main() {\n"
                                         "  at = corner * 0.5 + 0.5;\n"
                                         "  gl_Position = vec4(corner, 0.0, 1.0);\n"
                                         "}\n";

// Each pixel's texel, read at the pixel's centre, whose coordinates come straight from the
// vertices, in full precision where the GPU has it: a phone's half floats computed from the
// pixel's position could fall on the texel beside it. Each 8-bit value n arrives as n / 255 and
// is stored back as n.
static const char *const fragment_shader = "#ifdef GL_FRAGMENT_PRECISION_HIGH\n"
                                           "precision highp float;\n"
                                           "#else\n"
                                           "precision mediump float;\n"
                                           "#endif\n"
                                           "uniform sampler2D frame;\n"
                                           "varying vec2 at;\n"
                                           "void main() {\n"
                                           "  gl_FragColor = vec4(texture2D(frame, at).rgb, 1.0);\n"
                                           "}\n";

static GLuint compile(GLenum kind, const char *source)
{
    GLuint shader = emscripten_glCreateShader(kind);

    emscripten_glShaderSource(shader, 1, &source, nullptr);
    emscripten_glCompileShader(shader);
    return shader;
}

static void map_to_window()
{
    to_window[0] = map[0] * view_w / 2;
    to_window[1] = (map[1] + 1) * view_w / 2;
    to_window[2] = map[2] * view_h / 2;
    to_window[3] = (map[3] + 1) * view_h / 2;
}

// The frame the viewport's size, up to the largest, and the texture that holds it, read texel
// for texel.
static void set_view(int width, int height)
{
    view_w = width < frame_max ? width : frame_max;
    view_h = height < frame_max ? height : frame_max;
    emscripten_glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, view_w, view_h, 0, GL_RGBA,
                            GL_UNSIGNED_BYTE, nullptr);
    map_to_window();
}

static void set_up()
{
    static const GLfloat corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    GLint viewport[4];

    program = emscripten_glCreateProgram();
    emscripten_glAttachShader(program, compile(GL_VERTEX_SHADER, vertex_shader));
    emscripten_glAttachShader(program, compile(GL_FRAGMENT_SHADER, fragment_shader));
    emscripten_glBindAttribLocation(program, 0, "corner");
    emscripten_glLinkProgram(program);
    emscripten_glUseProgram(program);
    emscripten_glGenBuffers(1, &buffer);
    emscripten_glBindBuffer(GL_ARRAY_BUFFER, buffer);
    emscripten_glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    emscripten_glEnableVertexAttribArray(0);
    emscripten_glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    emscripten_glGenTextures(1, &texture);
    emscripten_glBindTexture(GL_TEXTURE_2D, texture);
    emscripten_glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    emscripten_glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    emscripten_glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    emscripten_glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Until the program sets one, the viewport is the canvas.
    emscripten_glGetIntegerv(GL_VIEWPORT, viewport);
    set_view(viewport[2], viewport[3]);
}

// As soon as the toolkit has made the canvas's context current (window.cpp). The texture, all
// black as it is made, is drawn once: the browser's GL builds the shaders and its drawing
// pipeline then, while the program computes its trajectory, and not in the first pass.
void gl_set_up()
{
    set_up();
    emscripten_glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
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

static GLuint pixel_of(GLfloat r, GLfloat g, GLfloat b, GLfloat a)
{
    return to_byte(r) | to_byte(g) << 8 | to_byte(b) << 16 | (GLuint)to_byte(a) << 24;
}

extern "C" {

void glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a)
{
    colour = pixel_of(r, g, b, a);
}

// Points are single pixels: the renderer asks for size 1 alone.
void glPointSize(GLfloat size)
{
    (void)size;
}

// Only points are drawn; glBegin and glEnd mark nothing that the frame needs.
void glBegin(GLenum mode)
{
    (void)mode;
}

void glEnd(void) {}

// The point's window position through the projection and the viewport; the pixel that holds it
// takes its colour, as a point of size 1 does.
void glVertex2i(GLint x, GLint y)
{
    double wx = to_window[0] * x + to_window[1];
    double wy = to_window[2] * y + to_window[3];

    if (wx >= 0 && wx < view_w && wy >= 0 && wy < view_h)
        frame[(int)wy * view_w + (int)wx] = colour;
}

void glClearColor(GLclampf r, GLclampf g, GLclampf b, GLclampf a)
{
    clear_colour = pixel_of(r, g, b, a);
}

// Depth is unused: only the colour is cleared.
void glClear(GLbitfield mask)
{
    if (mask & GL_COLOR_BUFFER_BIT)
        std::fill_n(frame, view_w * view_h, clear_colour);
}

// The program's viewport starts at the window's corner; the frame is its size.
void glViewport(GLint x, GLint y, GLsizei width, GLsizei height)
{
    (void)x;
    (void)y;
    set_view(width, height);
    emscripten_glViewport(0, 0, view_w, view_h);
}

void glLoadIdentity(void)
{
    map[0] = 1;
    map[1] = 0;
    map[2] = 1;
    map[3] = 0;
    map_to_window();
}

// An orthographic projection multiplied onto the current one, as OpenGL does; depth is unused.
void glOrtho(GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f)
{
    double sx = 2 / (r - l), tx = -(r + l) / (r - l);
    double sy = 2 / (t - b), ty = -(t + b) / (t - b);

    (void)n;
    (void)f;
    map[1] += map[0] * tx;
    map[0] *= sx;
    map[3] += map[2] * ty;
    map[2] *= sy;
    map_to_window();
}

// The frame to the texture, and the texture over the viewport.
void glFlush(void)
{
    emscripten_glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, view_w, view_h, GL_RGBA, GL_UNSIGNED_BYTE,
                               frame);
    emscripten_glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    emscripten_glFlush();
}
}
