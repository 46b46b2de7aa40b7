// A recording double of the few OpenGL and freeglut calls that the program's libraries make.
// Every call is appended to gl_calls; points plotted between glBegin and glEnd also land in a
// simulated frame buffer with the current colour, as the real driver would draw them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct GlCall {
    std::string fn;
    int n;
    double a[6]; // the first n arguments, as doubles
    std::vector<double> args() const
    {
        return std::vector<double>(a, a + n);
    }
};

struct Pixel {
    int x, y;
    bool operator==(const Pixel &o) const
    {
        return x == o.x && y == o.y;
    }
    bool operator<(const Pixel &o) const
    {
        return x != o.x ? x < o.x : y < o.y;
    }
};

// One frame buffer of 8-bit RGB pixels, row by row from the top. A predicted picture holds each
// channel as both of the 8-bit values that Mesa's software rasteriser may give the float colour:
// rgb rounds c * 255 to nearest (its first pass), alt truncates through 16-bit fixed point,
// floor(c * 32767) >> 7 (later passes). They differ by at most one.
struct Image {
    int w = 0, h = 0;
    std::vector<uint8_t> rgb, alt;
    bool matches(int x, int y, uint32_t got) const;
    uint32_t at(int x, int y) const
    {
        const uint8_t *p = &rgb[3 * (y * w + x)];
        return (uint32_t)p[0] << 16 | (uint32_t)p[1] << 8 | p[2];
    }
};

extern std::vector<GlCall> gl_calls;
extern Image gl_frame;
// What glGetString(GL_VERSION) answers (a renderer's version unless a test sets another).
extern const char *gl_version;

// Forgets the recorded calls and sets up a black frame of the given size.
void gl_reset(int w = 800, int h = 600);

// The calls named fn, in order.
std::vector<GlCall> gl_calls_named(const std::string &fn);

// The points of every glBegin ... glEnd run, one list a run.
std::vector<std::vector<Pixel>> gl_runs();
