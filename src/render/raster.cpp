// Bresenham's line rasteriser. Every pixel of the picture goes through here and reaches OpenGL as
// a single point; pixels outside the fixed frame are skipped one by one.
#include <GL/gl.h>
#include <cstdlib>

#include "render/render.h"
#include "shell/program_state.h"

static void plot(int x, int y)
{
    if (x >= 0 && x < frame_w && y >= 0 && y < frame_h)
        glVertex2i(x, y);
}

static void vertical(int x, int ymin, int ymax)
{
    int y0 = ymin < 0 ? 0 : ymin;
    int y1 = ymax > frame_h - 1 ? frame_h - 1 : ymax;

    for (int y = y0; y <= y1; y++)
        glVertex2i(x, y);
}

static void horizontal(int y, int xmin, int xmax)
{
    int x0 = xmin < 0 ? 0 : xmin;
    int x1 = xmax > frame_w - 1 ? frame_w - 1 : xmax;

    for (int x = x0; x <= x1; x++)
        glVertex2i(x, y);
}

// Both walks start at the endpoint with the smaller major coordinate, so a segment and its reverse
// give the same pixels. err starts at half the major delta so that the minor coordinate steps at
// the middle of each run, which centres the runs on the ideal line.
static void shallow(int x0, int y0, int x1, int y1)
{
    if (x1 < x0) {
        shallow(x1, y1, x0, y0);
        return;
    }
    int dx = x1 - x0, dy = abs(y1 - y0), sy = y1 > y0 ? 1 : -1;
    int err = dx >> 1, y = y0;

    plot(x0, y0);
    for (int x = x0 + 1; x <= x1; x++) {
        err -= dy;
        if (err < 0) {
            err += dx;
            y += sy;
        }
        plot(x, y);
    }
}

static void steep(int x0, int y0, int x1, int y1)
{
    if (y1 < y0) {
        steep(x1, y1, x0, y0);
        return;
    }
    int dx = abs(x1 - x0), dy = y1 - y0, sx = x1 > x0 ? 1 : -1;
    int err = dy >> 1, x = x0;

    plot(x0, y0);
    for (int y = y0 + 1; y <= y1; y++) {
        err -= dx;
        if (err < 0) {
            err += dy;
            x += sx;
        }
        plot(x, y);
    }
}

void gline(int x0, int y0, int x1, int y1)
{
    // A segment wholly beyond one edge of the frame costs no OpenGL call at all.
    if ((x0 < 0 && x1 < 0) || (y0 < 0 && y1 < 0) || (x0 >= frame_w && x1 >= frame_w) ||
        (y0 >= frame_h && y1 >= frame_h))
        return;
    int xmin = x0 < x1 ? x0 : x1, xmax = x0 < x1 ? x1 : x0;
    int ymin = y0 < y1 ? y0 : y1, ymax = y0 < y1 ? y1 : y0;
    int dx = xmax - xmin, dy = ymax - ymin;

    glPointSize(1);
    glBegin(GL_POINTS);
    if (dx == 0)
        vertical(x0, ymin, ymax);
    else if (dy == 0)
        horizontal(y0, xmin, xmax);
    else if (dx > dy)
        shallow(x0, y0, x1, y1);
    else
        steep(x0, y0, x1, y1); // the diagonal tie dx = dy walks along y too
    glEnd();
}
