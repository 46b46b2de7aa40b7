// The Runge-Kutta step and the trajectory generation.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

#include "attractor/attractor.h"
#include "draws.h"
#include "model.h"
#include "period.h"
#include "shell/program_state.h"

static void set_step(double step)
{
    h = step;
    h2 = step / 2;
    h6 = step / 6;
}

static uint64_t bits(double d)
{
    uint64_t u;
    memcpy(&u, &d, sizeof u);
    return u;
}

// With h = h2 = 0 every stage sees the start point, so one step adds 6 h6 f(x, y, z): with h6 = 1
// it shows the right-hand side itself.
TEST(RungeKuttaStep, EvaluatesTheRoesslerEquations)
{
    set_state(5.7);
    struct {
        double x, y, z, fx, fy, fz;
    } cases[] = {
        {-3, 0, 0, 0, -3, 0.2},          // from (x, 0, 0) the first stage is (0, x, b)
        {1, 2, 3, -5, 1.4, -13.9},       // (1 - 5.7) * 3 + 0.2
        {-2, -1, 0.5, 0.5, -2.2, -3.65}, // (-2 - 5.7) * 0.5 + 0.2
    };
    h = h2 = 0;
    h6 = 1;
    for (const auto &t : cases) {
        double x, y, z;
        rng(t.x, t.y, t.z, &x, &y, &z);
        EXPECT_NEAR(x - t.x, 6 * t.fx, 1e-12) << t.x << "," << t.y << "," << t.z;
        EXPECT_NEAR(y - t.y, 6 * t.fy, 1e-12) << t.x << "," << t.y << "," << t.z;
        EXPECT_NEAR(z - t.z, 6 * t.fz, 1e-12) << t.x << "," << t.y << "," << t.z;
    }
}

TEST(RungeKuttaStep, LeavesBothEquilibriaInPlace)
{
    set_state(5.7);
    set_step(0.01);
    for (double sign : {-1.0, 1.0}) {
        // x = a z, y = -z, with a z^2 - c z + b = 0.
        double z = (c0 + sign * std::sqrt(c0 * c0 - 4 * a0 * b0)) / (2 * a0);
        double x = a0 * z, y = -z, xo, yo, zo;
        rng(x, y, z, &xo, &yo, &zo);
        EXPECT_NEAR(xo, x, 1e-12);
        EXPECT_NEAR(yo, y, 1e-12);
        EXPECT_NEAR(zo, z, 1e-12);
    }
}

TEST(RungeKuttaStep, OutputsMayBeTheInputVariables)
{
    set_state(5.7);
    set_step(0.01);
    double x = 1, y = 2, z = 3, xo, yo, zo;
    rng(x, y, z, &xo, &yo, &zo);
    rng(x, y, z, &x, &y, &z);
    EXPECT_EQ(bits(x), bits(xo));
    EXPECT_EQ(bits(y), bits(yo));
    EXPECT_EQ(bits(z), bits(zo));
}

// The textbook formula written out independently, in the same operation order: any reordering in
// the step (2 * k2 for k2 + k2, a fused multiply-add) changes the bits somewhere along a chaotic
// trajectory.
static void textbook_step(double *p)
{
    double k[4][3], q[3] = {p[0], p[1], p[2]};
    const double frac[4] = {0, h2, h2, h};
    for (int s = 0; s < 4; s++) {
        if (s > 0)
            for (int i = 0; i < 3; i++)
                q[i] = p[i] + frac[s] * k[s - 1][i];
        k[s][0] = -q[1] - q[2];
        k[s][1] = q[1] * a0 + q[0];
        k[s][2] = (q[0] - c0) * q[2] + b0;
    }
    for (int i = 0; i < 3; i++)
        p[i] = (k[0][i] + k[1][i] + k[1][i] + k[2][i] + k[2][i] + k[3][i]) * h6 + p[i];
}

TEST(RungeKuttaStep, MatchesTheTextbookOperationOrderBitForBit)
{
    set_state(5.7);
    set_step(0.01);
    double p[3] = {-3, 0, 0}, x = -3, y = 0, z = 0;
    for (int n = 0; n < 20000; n++) {
        textbook_step(p);
        rng(x, y, z, &x, &y, &z);
        ASSERT_EQ(bits(x), bits(p[0])) << "step " << n;
        ASSERT_EQ(bits(y), bits(p[1])) << "step " << n;
        ASSERT_EQ(bits(z), bits(p[2])) << "step " << n;
    }
}

static void integrate(double step, double span, double *p)
{
    set_step(step);
    int n = (int)std::lround(span / step);
    for (int i = 0; i < n; i++)
        rng(p[0], p[1], p[2], &p[0], &p[1], &p[2]);
}

static double error_after(double step, const double *exact)
{
    double p[3] = {-3, 0, 0};
    integrate(step, 2.0, p);
    return std::fabs(p[0] - exact[0]) + std::fabs(p[1] - exact[1]) + std::fabs(p[2] - exact[2]);
}

TEST(RungeKuttaStep, IsFourthOrder)
{
    set_state(5.7);
    double exact[3] = {-3, 0, 0};
    integrate(0.2 / 1024, 2.0, exact);
    for (double step : {0.1, 0.05, 0.025}) {
        double ratio = error_after(step, exact) / error_after(step / 2, exact);
        EXPECT_GT(ratio, 14.0) << "step " << step;
        EXPECT_LT(ratio, 18.5) << "step " << step;
    }
}

TEST(Trajectory, SetsTheStepConstantsWithTheirExactBits)
{
    set_state(5.7);
    h = h2 = h6 = 0;
    queue_raw({0});
    get_orbit();
    EXPECT_EQ(h, 0.01);
    EXPECT_EQ(h2, 0.005);
    EXPECT_EQ(bits(h6), 0x3F5B4E81B4E81B4Full);
}

// The state n steps after (x, 0, 0), and the point before it.
static void after_steps(double x, int n, double *p)
{
    set_step(0.01);
    double y = 0, z = 0;
    for (int i = 0; i < n; i++)
        rng(x, y, z, &x, &y, &z);
    p[0] = x;
    p[1] = y;
    p[2] = z;
}

TEST(Trajectory, StartsFromTheDrawAndStoresSteps1001To81000)
{
    set_state(5.7);
    // Raw values of rand: the draw is their top 15 bits, the bits below are left out.
    struct {
        int raw;
        double start_x;
    } cases[] = {
        {0, -3.0005},
        {raw_draw(1) - 1, -3.0005},
        {RAND_MAX, (32767 / 32768.0 - 0.5) * 0.001 - 3.0},
        {raw_draw(16384), -3.0},
    };
    for (const auto &t : cases) {
        queue_raw({t.raw});
        get_orbit();
        EXPECT_EQ(rand_calls(), 1);
        double first[3], last[3];
        after_steps(t.start_x, 1001, first);
        EXPECT_EQ(bits(xx[0]), bits(first[0])) << "raw " << t.raw;
        EXPECT_EQ(bits(yy[0]), bits(first[1])) << "raw " << t.raw;
        EXPECT_EQ(bits(zz[0]), bits(first[2])) << "raw " << t.raw;
        after_steps(t.start_x, 81000, last);
        EXPECT_EQ(bits(xx[npts - 1]), bits(last[0])) << "raw " << t.raw;
        EXPECT_EQ(bits(zz[npts - 1]), bits(last[2])) << "raw " << t.raw;
    }
}

TEST(Trajectory, TwoCallsTakeTwoDrawsAndStoreDifferentTrajectories)
{
    set_state(5.7);
    queue_draws({100, 200});
    get_orbit();
    std::vector<double> first(zz, zz + npts);
    get_orbit();
    EXPECT_EQ(rand_calls(), 2);
    EXPECT_NE(std::vector<double>(zz, zz + npts), first);
    double expect[3];
    after_steps((200 / 32768.0 - 0.5) * 0.001 - 3.0, 81000, expect);
    EXPECT_EQ(bits(zz[npts - 1]), bits(expect[2]));
}

// The gallery labels its pictures with these names (scripts/gallery).
TEST(Trajectory, ShowsThePeriodDoublingRouteOfTheRoesslerSystem)
{
    struct {
        double c;
        int lo, hi;
        std::string name; // the gallery's label
    } cases[] = {
        {2.5, 1, 1, "period 1"},  {3.5, 2, 2, "period 2"},  {4, 4, 4, "period 4"},
        {4.1, 4, 4, "period 4"},  {4.15, 8, 8, "period 8"}, {5.3, 3, 3, "period 3"},
        {5.7, 50, 1000, "chaos"}, {9, 50, 1000, "chaos"},   {13, 50, 1000, "chaos"},
    };
    for (const auto &t : cases) {
        set_state(t.c);
        queue_draws({12345});
        get_orbit();
        int n = distinct_x_maxima();
        EXPECT_GE(n, t.lo) << "c = " << t.c;
        EXPECT_LE(n, t.hi) << "c = " << t.c;
        EXPECT_EQ(period_name(n), t.name) << "c = " << t.c;
    }
}
