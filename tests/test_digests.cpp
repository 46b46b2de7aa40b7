// Digests of results that must never drift, on any machine: whole trajectory stores and whole
// drawing passes. The pinned values were computed once on amd64; every other architecture, and
// every later compiler, flag or library, is held to them. A digest is taken from the values (each
// double's bit pattern, least significant byte first), never from memory, so byte order does not
// enter.
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

#include "attractor/attractor.h"
#include "draws.h"
#include "gl_double.h"
#include "model.h"
#include "render/render.h"
#include "shell/program_state.h"

// 64-bit FNV-1a.
struct Digest {
    uint64_t h = 0xcbf29ce484222325ull;
    void byte(unsigned b)
    {
        h = (h ^ (b & 0xff)) * 0x100000001b3ull;
    }
    void bits(uint64_t v)
    {
        for (int i = 0; i < 8; i++)
            byte((unsigned)(v >> (8 * i)));
    }
    void value(double d)
    {
        uint64_t u;
        memcpy(&u, &d, sizeof u);
        bits(u);
    }
};

static void orbit_from(double c, int draw)
{
    set_state(c);
    queue_draws({draw});
    get_orbit();
}

static std::string hex(uint64_t v)
{
    char buf[20];
    snprintf(buf, sizeof buf, "0x%016llx", (unsigned long long)v);
    return buf;
}

TEST(PinnedDigests, TheTrajectoryStoreKeepsEveryBit)
{
    struct {
        double c;
        int draw;
        uint64_t pinned;
    } cases[] = {
        {2, 0, 0xabe07bd87eeceb6aull},
        {5.7, 16384, 0xe20594ef7f0b8fa5ull},
        {20, 32767, 0xffeae55f9bbf3fdeull},
    };
    for (const auto &t : cases) {
        orbit_from(t.c, t.draw);
        Digest d;
        for (int k = 0; k < npts; k++) {
            d.value(xx[k]);
            d.value(yy[k]);
            d.value(zz[k]);
        }
        EXPECT_EQ(hex(d.h), hex(t.pinned))
            << "the trajectory for c = " << t.c << ", draw " << t.draw << " moved";
    }
}

// Every recorded call in order: its name, then each argument (colours are floats, exact as
// doubles; vertices are ints).
TEST(PinnedDigests, ADrawingPassKeepsEveryColourAndVertex)
{
    struct {
        double c;
        int draw, theta, phi;
        uint64_t pinned;
    } cases[] = {
        {5.7, 16384, 30, 30, 0x510b306c2b8feef4ull},   {5.7, 16384, 0, 0, 0x26f84f4831e1b6f8ull},
        {5.7, 16384, 90, -360, 0x874a5c4c47f8eb73ull}, {2, 0, 10, 100, 0xbceef4a03275f6d1ull},
        {20, 32767, 45, 200, 0x0e6c92451dd07aefull},
    };
    for (const auto &t : cases) {
        orbit_from(t.c, t.draw);
        set_state(t.c, t.theta, t.phi);
        gl_reset();
        display();
        Digest d;
        for (const GlCall &call : gl_calls) {
            for (char ch : call.fn)
                d.byte((unsigned char)ch);
            for (int i = 0; i < call.n; i++)
                d.value(call.a[i]);
        }
        EXPECT_EQ(hex(d.h), hex(t.pinned)) << "the pass for c = " << t.c << ", draw " << t.draw
                                           << ", view (" << t.theta << ", " << t.phi << ") moved";
    }
}
