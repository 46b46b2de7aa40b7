// The display callback: axes, axis glyphs and the trajectory, drawn from scratch on every pass.
#include <GL/gl.h>
#include <cmath>

#include "render/render.h"
#include "shell/program_state.h"

static void axis(double x, double y, double z)
{
    int px, py;

    proj(x, y, z, &px, &py);
    gline(ixc, iyc, px, py);
}

static void draw_axes()
{
    glColor4f(0.4f, 0.4f, 0.4f, 0);
    axis(2.5 * c0, 0, 0);
    axis(-2.5 * c0, 0, 0);
    axis(0, 2.5 * c0, 0);
    axis(0, -2.5 * c0, 0);
    axis(0, 0, 4 * c0);
}

// Each glyph is 7 x 9 pixels around the projection of its anchor; screen y grows downward.
static void draw_glyphs()
{
    int px, py;

    glColor4f(0.5f, 0.5f, 0.5f, 0);
    proj(2.7 * c0, 0, 0, &px, &py);
    gline(px - 3, py + 4, px + 3, py - 4);
    gline(px - 3, py - 4, px + 3, py + 4);

    proj(0, 2.7 * c0, 0, &px, &py);
    gline(px - 3, py - 4, px, py);
    gline(px + 3, py - 4, px, py);
    gline(px, py, px, py + 4);

    proj(0, 0, 4.2 * c0, &px, &py);
    gline(px - 3, py - 4, px + 3, py - 4);
    gline(px + 3, py - 4, px - 3, py + 4);
    gline(px - 3, py + 4, px + 3, py + 4);
}

static void limit255(int *v)
{
    if (*v > 255)
        *v = 255;
    if (*v < 0)
        *v = 0;
}

// Hue by height (white at zs <= 0, through yellow towards red as blue and then green fall off),
// brightness by position along the trajectory. 0.0039 is a little under 1 / 255, so the latest
// point is nearly, never quite, at full brightness.
static void point_colour(int k, double zs)
{
    int g = (int)(255 - 0.8 * zs);
    int b = (int)(255 - 5 * zs);
    double f = ((double)k * 0.8 / npts + 0.2) * 0.0039;

    limit255(&g);
    limit255(&b);
    glColor4f((float)(255 * f), (float)(g * f), (float)(b * f), 0);
}

// An open chain: each segment takes the colour of its later end, set before it is drawn.
static void draw_orbit()
{
    int px, py, qx = 0, qy = 0;

    for (int k = 0; k < npts; k++) {
        proj(xx[k], yy[k], zz[k], &px, &py);
        point_colour(k, zz[k] * scale);
        if (k > 0)
            gline(qx, qy, px, py);
        qx = px;
        qy = py;
    }
}

void display()
{
    // 3.1415926536 is pi to ten decimals, used as written.
    double ph = iph * 3.1415926536 / 180;
    double th = ith * 3.1415926536 / 180;

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    cp = cos(ph);
    sp = sin(ph);
    ct = cos(th);
    st = sin(th);
    draw_axes();
    draw_glyphs();
    draw_orbit();
    glFlush(); // single-buffered: nothing to swap
}
