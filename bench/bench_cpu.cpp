// CPU benchmarks: the trajectory against a tight loop of the same steps, and a drawing pass's own
// work (projection, rasterisation, colour ramp) with OpenGL replaced by counting no-ops.
//   bench_cpu [--quick]
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>

#include "attractor/attractor.h"
#include "model.h"
#include "render/render.h"
#include "shell/program_state.h"
#include "table.h"

extern long noop_points;

static void trajectory(benchmark::State &state)
{
    set_state(5);
    for (auto _ : state)
        get_orbit();
}
BENCHMARK(trajectory)->Unit(benchmark::kMillisecond);

// The same 81,000 steps with nothing stored and no draw: the floor for the trajectory.
static void tight_loop(benchmark::State &state)
{
    set_state(5);
    get_orbit();
    for (auto _ : state) {
        double x = -3, y = 0, z = 0;
        for (int i = 0; i < 81000; i++)
            rng(x, y, z, &x, &y, &z);
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(z);
    }
}
BENCHMARK(tight_loop)->Unit(benchmark::kMillisecond);

static long points_per_pass[21];

static void pass_cpu(benchmark::State &state)
{
    int c = (int)state.range(0);
    set_state(c);
    srand(1);
    get_orbit();
    for (auto _ : state) {
        noop_points = 0;
        display();
    }
    points_per_pass[c] = noop_points;
}
BENCHMARK(pass_cpu)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond);

// Keeps each benchmark's real time per iteration, in milliseconds, instead of printing it.
class Collect : public benchmark::BenchmarkReporter
{
  public:
    std::map<std::string, double> ms;
    bool ReportContext(const Context &) override
    {
        return true;
    }
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs)
            ms[r.benchmark_name()] =
                r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit) * 1e3;
    }
};

int main(int argc, char **argv)
{
    // The first call faults in the 1.92 MB store, untouched until now.
    set_state(5);
    auto t0 = std::chrono::steady_clock::now();
    get_orbit();
    double first =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();

    std::vector<char *> args(argv, argv + argc);
    char quick[] = "--benchmark_min_time=0.01";
    if (argc > 1 && strcmp(argv[1], "--quick") == 0)
        args[1] = quick;
    int n = (int)args.size();
    benchmark::Initialize(&n, args.data());
    Collect c;
    benchmark::RunSpecifiedBenchmarks(&c);

    double traj = c.ms["trajectory"], tight = c.ms["tight_loop"];
    row("trajectory, first call in a fresh process", fmt("%.2f ms", first));
    row("trajectory (81,000 steps)",
        fmt("%.2f ms", traj) + fmt(" = %.1f ns/step", traj * 1e6 / 81000));
    row("tight loop of the same steps", fmt("%.2f ms", tight));
    row("trajectory / tight loop", fmt("%.2f", traj / tight), "<= 1.10", traj / tight <= 1.10);
    for (int cc : {5, 20})
        row(fmt("pass CPU work, c = %.0f (GL calls as no-ops)", cc),
            fmt("%.2f ms", c.ms["pass_cpu/" + std::to_string(cc)]) +
                fmt(", %.0f points", (double)points_per_pass[cc]));
    return 0;
}
