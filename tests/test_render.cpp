// The projection, the line rasteriser and one drawing pass, read from the recorded OpenGL calls.
#include <GL/gl.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <set>

#include "gl_double.h"
#include "model.h"
#include "render/render.h"
#include "shell/program_state.h"

static void set_view(double c, int theta, int phi)
{
    set_state(c, theta, phi);
    // The same set-up as a drawing pass makes, with pi to ten decimals.
    double ph = phi * 3.1415926536 / 180, th = theta * 3.1415926536 / 180;
    cp = cos(ph);
    sp = sin(ph);
    ct = cos(th);
    st = sin(th);
}

static Pixel project(double x, double y, double z)
{
    Pixel p{-1, -1};
    proj(x, y, z, &p.x, &p.y);
    return p;
}

TEST(Projection, MapsTheUnitVectorsForTheThreeTextbookViews)
{
    struct {
        int theta, phi;
        double x, y, z;
        Pixel want;
    } cases[] = {
        {0, 0, 1, 0, 0, {420, 450}},  {0, 0, 0, 1, 0, {400, 450}},  {0, 0, 0, 0, 1, {400, 430}},
        {0, 90, 0, 1, 0, {420, 450}}, {0, 90, 1, 0, 0, {400, 450}}, {90, 0, 0, 1, 0, {400, 430}},
        {90, 0, 1, 0, 0, {420, 450}}, {90, 0, 0, 0, 1, {400, 450}}, {30, 30, 0, 0, 20, {400, 104}},
        {0, 30, 0, 0, 20, {400, 50}},
    };
    for (const auto &t : cases) {
        set_view(5, t.theta, t.phi);
        EXPECT_EQ(project(t.x, t.y, t.z), t.want) << "theta " << t.theta << " phi " << t.phi
                                                  << " point " << t.x << "," << t.y << "," << t.z;
    }
}

TEST(Projection, PutsTheOriginOnTheOriginPixelFromEveryView)
{
    for (int theta = 0; theta <= 90; theta += 15)
        for (int phi = -360; phi <= 360; phi += 45) {
            set_view(7, theta, phi);
            EXPECT_EQ(project(0, 0, 0), (Pixel{400, 450})) << theta << " " << phi;
        }
}

// Truncation toward zero after adding 0.5 rounds to nearest only from -0.5 up.
TEST(Projection, TruncatesTowardZeroLeftOfTheFrame)
{
    set_view(5, 0, 0);
    scale = 1;
    struct {
        double sum;
        int want;
    } cases[] = {{2.4, 2}, {2.6, 3}, {-0.4, 0}, {-2.3, -1}, {-2.7, -2}, {-3.0, -2}};
    for (const auto &t : cases)
        EXPECT_EQ(project(t.sum - 400, 0, 0).x, t.want) << t.sum;
}

// Draws one segment and returns the calls it made.
static std::vector<GlCall> draw(int x0, int y0, int x1, int y1)
{
    gl_reset();
    gline(x0, y0, x1, y1);
    return gl_calls;
}

static std::vector<Pixel> plotted(int x0, int y0, int x1, int y1)
{
    draw(x0, y0, x1, y1);
    auto runs = gl_runs();
    return runs.empty() ? std::vector<Pixel>{} : runs[0];
}

static std::vector<Pixel> row(int x0, int x1, int y0, int y1, int n)
{
    // n pixels on the line that steps evenly from (x0, y0) to (x1, y1); used for the long examples
    std::vector<Pixel> v;
    for (int i = 0; i < n; i++)
        v.push_back({x0 + (x1 - x0) * i / (n - 1), y0 + (y1 - y0) * i / (n - 1)});
    return v;
}

TEST(Rasteriser, PlotsTheBresenhamPixelsOfEachKindOfSegment)
{
    struct {
        const char *what;
        int x0, y0, x1, y1;
        std::vector<Pixel> want;
    } cases[] = {
        {"single pixel", 10, 20, 10, 20, {{10, 20}}},
        {"single pixel at the far corner", 799, 599, 799, 599, {{799, 599}}},
        {"shallow", 0, 0, 7, 3, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 3}, {7, 3}}},
        {"steep", 0, 0, 3, 7, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 5}, {3, 6}, {3, 7}}},
        {"diagonal", 0, 0, 5, 5, row(0, 5, 0, 5, 6)},
        {"anti-diagonal", 5, 0, 0, 5, {{5, 0}, {4, 1}, {3, 2}, {2, 3}, {1, 4}, {0, 5}}},
        {"vertical, upward", 3, 9, 3, 6, {{3, 6}, {3, 7}, {3, 8}, {3, 9}}},
        {"horizontal, leftward", 9, 3, 6, 3, {{6, 3}, {7, 3}, {8, 3}, {9, 3}}},
        {"vertical, clipped", 5, -3, 5, 2, {{5, 0}, {5, 1}, {5, 2}}},
        {"horizontal, clipped", 797, 1, 900, 1, {{797, 1}, {798, 1}, {799, 1}}},
        {"diagonal over the corner", 795, 595, 805, 605, row(795, 799, 595, 599, 5)},
    };
    for (const auto &t : cases) {
        auto calls = draw(t.x0, t.y0, t.x1, t.y1);
        ASSERT_GE(calls.size(), 3u) << t.what;
        EXPECT_EQ(calls[0].fn, "glPointSize") << t.what;
        EXPECT_EQ(calls[0].a[0], 1) << t.what;
        EXPECT_EQ(calls[1].fn, "glBegin") << t.what;
        EXPECT_EQ(calls[1].a[0], GL_POINTS) << t.what;
        EXPECT_EQ(calls.back().fn, "glEnd") << t.what;
        EXPECT_EQ(calls.size(), t.want.size() + 3) << t.what;
        EXPECT_EQ(plotted(t.x0, t.y0, t.x1, t.y1), t.want) << t.what;
    }
}

TEST(Rasteriser, MakesNoCallForASegmentWhollyBeyondOneEdge)
{
    struct {
        const char *what;
        int x0, y0, x1, y1;
    } cases[] = {
        {"left", -5, 10, -1, 500},           {"above", 10, -5, 500, -1},
        {"right", 800, 10, 900, 20},         {"below", 10, 600, 20, 700},
        {"single pixel left", -1, 0, -1, 0}, {"single pixel below", 0, 600, 0, 600},
        {"far away", -90000, 5, -100000, 9},
    };
    for (const auto &t : cases)
        EXPECT_TRUE(draw(t.x0, t.y0, t.x1, t.y1).empty()) << t.what;
}

TEST(Rasteriser, OpensAnEmptyRunForASegmentThatOnlyCrossesOutsideCorners)
{
    auto calls = draw(-10, 5, 5, -10);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].fn, "glPointSize");
    EXPECT_EQ(calls[1].fn, "glBegin");
    EXPECT_EQ(calls[2].fn, "glEnd");
}

// The whole walk, by a closed form independent of the incremental loop: after n steps along the
// major axis from the start, with err starting at half the major delta d and falling by the minor
// delta m per step, the minor coordinate has moved max(0, ceil((n m - d / 2) / d)) times. n m
// overflows 32 bits for the far segments, so the sums are 64-bit on every machine.
static std::vector<Pixel> walk(int64_t x0, int64_t y0, int64_t x1, int64_t y1)
{
    bool steep = std::llabs(y1 - y0) >= std::llabs(x1 - x0);
    if (steep) {
        std::swap(x0, y0);
        std::swap(x1, y1);
    }
    if (x1 < x0) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    int64_t d = x1 - x0, m = std::llabs(y1 - y0), s = y1 > y0 ? 1 : -1, e0 = d / 2;
    std::vector<Pixel> v;
    for (int64_t n = 0; n <= d; n++) {
        int64_t num = n * m - e0, moves = num <= 0 ? 0 : (num + d - 1) / d;
        int64_t a = x0 + n, b = y0 + s * moves;
        v.push_back(steep ? Pixel{(int)b, (int)a} : Pixel{(int)a, (int)b});
    }
    return v;
}

static std::vector<Pixel> inside(const std::vector<Pixel> &all)
{
    std::vector<Pixel> v;
    for (const Pixel &p : all)
        if (p.x >= 0 && p.x < 800 && p.y >= 0 && p.y < 600)
            v.push_back(p);
    return v;
}

TEST(Rasteriser, ClipsTheFullWalkPixelByPixel)
{
    auto want = inside(walk(-10, 300, 900, 310));
    ASSERT_EQ(want.size(), 800u);
    EXPECT_EQ(want.front(), (Pixel{0, 300}));
    EXPECT_EQ(plotted(-10, 300, 900, 310), want);
}

// Random segments of every kind, from short ones in the frame to long ones far outside it.
TEST(Rasteriser, PlotsExactlyTheWalksPixelsInsideTheFrameInEitherDirection)
{
    std::mt19937 gen(2024);
    for (auto [reach, count] : {std::pair{900, 2000}, {3000, 2000}, {100000, 200}}) {
        std::uniform_int_distribution<int> coord(-reach, reach);
        for (int i = 0; i < count; i++) {
            int x0 = coord(gen), y0 = coord(gen), x1 = coord(gen), y1 = coord(gen);
            if (i % 3 == 0) { // short segments near the frame
                x1 = x0 % 900 + (int)(gen() % 21) - 10;
                y1 = y0 % 700 + (int)(gen() % 21) - 10;
                x0 = x0 % 900;
                y0 = y0 % 700;
            }
            auto want = inside(walk(x0, y0, x1, y1));
            auto fwd = plotted(x0, y0, x1, y1);
            auto back = plotted(x1, y1, x0, y0);
            for (const Pixel &p : fwd)
                ASSERT_TRUE(p.x >= 0 && p.x < 800 && p.y >= 0 && p.y < 600);
            ASSERT_EQ(fwd, want) << x0 << "," << y0 << " -> " << x1 << "," << y1;
            ASSERT_EQ(back, fwd) << x0 << "," << y0 << " -> " << x1 << "," << y1;
        }
    }
}

// A store whose points circle the z axis, a thousand at each of nine heights that run through
// the whole colour ramp.
class ScenePass : public testing::Test
{
  protected:
    // Binary fractions, so that height x scale is exact and no ramp value sits on a boundary.
    static constexpr double heights[] = {-1,      0,        0.53125,  2.53125, 2.59375,
                                         3.03125, 15.84375, 15.90625, 17.5};
    static void SetUpTestSuite()
    {
        set_view(5, 30, 30);
        cp = sp = ct = st = 0;
        for (int k = 0; k < npts; k++) {
            xx[k] = 8 * cos(k * 0.01);
            yy[k] = 8 * sin(k * 0.01);
            zz[k] = heights[k / 1000 % 9];
        }
        gl_reset();
        display();
    }
    void SetUp() override
    {
        set_view(5, 30, 30);
    }
};

TEST_F(ScenePass, ClearsSetsTheViewAndDrawsAxesGlyphsAndTrajectoryInOrder)
{
    ASSERT_GT(gl_calls.size(), 2u);
    EXPECT_EQ(gl_calls.front().fn, "glClear");
    EXPECT_EQ(gl_calls.front().a[0], GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    EXPECT_EQ(gl_calls.back().fn, "glFlush");
    EXPECT_EQ(gl_calls_named("glFlush").size(), 1u);
    EXPECT_EQ(cp, cos(30 * 3.1415926536 / 180));
    EXPECT_EQ(st, sin(30 * 3.1415926536 / 180));

    // Colours and runs in order: grey, 5 axes, lighter grey, 8 glyph strokes, then per point a
    // colour, and from the second point on a segment after it.
    std::string shape;
    for (const GlCall &c : gl_calls)
        if (c.fn == "glColor4f")
            shape += 'C';
        else if (c.fn == "glBegin")
            shape += 'R';
    std::string want = "CRRRRRCRRRRRRRRC";
    for (int k = 1; k < npts; k++)
        want += "CR";
    EXPECT_EQ(shape, want);
    EXPECT_EQ(gl_calls_named("glColor4f")[0].args(), (std::vector<double>{0.4f, 0.4f, 0.4f, 0}));
    EXPECT_EQ(gl_calls_named("glColor4f")[1].args(), (std::vector<double>{0.5f, 0.5f, 0.5f, 0}));
}

static bool joins(const std::vector<Pixel> &run, Pixel a, Pixel b)
{
    return !run.empty() &&
           ((run.front() == a && run.back() == b) || (run.front() == b && run.back() == a));
}

TEST_F(ScenePass, DrawsTheFiveHalfAxesFromTheOriginPixel)
{
    auto runs = gl_runs();
    Pixel o{400, 450};
    double ends[5][3] = {{12.5, 0, 0}, {-12.5, 0, 0}, {0, 12.5, 0}, {0, -12.5, 0}, {0, 0, 20}};
    for (int i = 0; i < 5; i++)
        EXPECT_TRUE(joins(runs[i], o, project(ends[i][0], ends[i][1], ends[i][2]))) << "axis " << i;
    EXPECT_TRUE(joins(runs[4], o, {400, 104})) << "the z axis ends 400 cos 30 pixels up";
}

TEST_F(ScenePass, DrawsTheGlyphsAroundTheirAnchors)
{
    auto runs = gl_runs();
    Pixel x = project(13.5, 0, 0), y = project(0, 13.5, 0), z = project(0, 0, 21);
    auto at = [](Pixel p, int dx, int dy) { return Pixel{p.x + dx, p.y + dy}; };
    Pixel strokes[8][2] = {
        {at(x, -3, 4), at(x, 3, -4)},
        {at(x, -3, -4), at(x, 3, 4)},
        {at(y, -3, -4), y},
        {at(y, 3, -4), y},
        {y, at(y, 0, 4)},
        {at(z, -3, -4), at(z, 3, -4)},
        {at(z, 3, -4), at(z, -3, 4)},
        {at(z, -3, 4), at(z, 3, 4)},
    };
    for (int i = 0; i < 8; i++)
        EXPECT_TRUE(joins(runs[5 + i], strokes[i][0], strokes[i][1])) << "stroke " << i;
    EXPECT_EQ(runs[5].size(), 9u) << "the X is 9 pixels high";
}

TEST_F(ScenePass, JoinsEachPointToTheNextInAnOpenChain)
{
    auto runs = gl_runs();
    ASSERT_EQ(runs.size(), 13u + npts - 1);
    for (int k = 1; k < npts; k++) {
        Pixel a = project(xx[k - 1], yy[k - 1], zz[k - 1]), b = project(xx[k], yy[k], zz[k]);
        ASSERT_TRUE(joins(runs[12 + k], a, b)) << "segment to point " << k;
    }
}

TEST_F(ScenePass, ColoursEachPointByHeightAndBrightensItAlongTheTrajectory)
{
    auto colours = gl_calls_named("glColor4f");
    ASSERT_EQ(colours.size(), 2u + npts);
    // Heights in pixels (scale 20) with green and blue before brightness.
    struct {
        double zs;
        int g, b;
    } ramp[] = {{-20, 255, 255},  {0, 255, 255},    {10.625, 246, 201},
                {50.625, 214, 1}, {51.875, 213, 0}, {60.625, 206, 0},
                {316.875, 1, 0},  {318.125, 0, 0},  {350, 0, 0}};
    for (int k : {0, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 40000, 79999}) {
        const auto &t = ramp[k / 1000 % 9];
        ASSERT_EQ(zz[k] * scale, t.zs);
        double f = ((double)k * 0.8 / 80000 + 0.2) * 0.0039;
        // Compared as the floats that glColor4f takes: GCC 12's SLP vectorizer wrongly drops a
        // double -> float -> double round trip done in pairs, so the expectation is never widened.
        std::array<float, 4> want{(float)(255 * f), (float)(t.g * f), (float)(t.b * f), 0};
        const double *a = colours[2 + k].a;
        std::array<float, 4> got{(float)a[0], (float)a[1], (float)a[2], (float)a[3]};
        EXPECT_EQ(got, want) << "point " << k;
    }
    EXPECT_NEAR(colours[2].a[0], 0.2 * 0.0039 * 255, 1e-7) << "the first point is dim";
    EXPECT_NEAR(colours.back().a[0], 0.99449, 1e-5) << "the last nearly full";
}
