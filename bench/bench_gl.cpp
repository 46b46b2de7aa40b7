// The real drawing pass on the X display, as the viewer runs it, against the same pixels drawn
// with one glDrawArrays; page faults per pass before and after keep_memory; and start-up, from
// spawning the real viewer to its first finished picture, against a program that only clears.
//   bench_gl [--quick] [--cpu-ms MS]     (MS: bench_cpu's pass CPU work at c = 5)
#include <GL/freeglut.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "attractor/attractor.h"
#include "processes.h"
#include "render/render.h"
#include "shell/platform.h"
#include "shell/program_state.h"
#include "shell/startup.h"
#include "table.h"

static double now_ms()
{
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

static long minor_faults()
{
    struct rusage ru;
    getrusage(RUSAGE_SELF, &ru);
    return ru.ru_minflt;
}

static double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

struct Passes {
    double ms, faults;
};

static double timed(void (*pass)())
{
    double t0 = now_ms();
    pass();
    glFinish();
    return now_ms() - t0;
}

// Median time from glClear to glFinish after glFlush, and mean minor faults, over n passes of
// each kind, taken in turn so that both see the same machine.
static std::vector<Passes> measure(const std::vector<void (*)()> &kinds, int n)
{
    std::vector<std::vector<double>> t(kinds.size());
    std::vector<long> faults(kinds.size());
    for (int i = -3; i < n; i++) // three passes of warm-up
        for (size_t k = 0; k < kinds.size(); k++) {
            long f0 = minor_faults();
            double ms = timed(kinds[k]);
            if (i >= 0) {
                t[k].push_back(ms);
                faults[k] += minor_faults() - f0;
            }
        }
    std::vector<Passes> out;
    for (size_t k = 0; k < kinds.size(); k++)
        out.push_back({median(t[k]), (double)faults[k] / n});
    return out;
}

static std::vector<GLfloat> xy, rgba;

// One pass in feedback mode gives every point the pass plots, with its colour. Feedback speaks in
// window coordinates (y up, pixel centres at .5); they go back to the viewer's pixel mapping.
static void capture()
{
    std::vector<GLfloat> buf(7 * 1000000 + 16);
    glFeedbackBuffer((GLsizei)buf.size(), GL_3D_COLOR, buf.data());
    glRenderMode(GL_FEEDBACK);
    display();
    GLint n = glRenderMode(GL_RENDER);
    for (GLint i = 0; i + 7 < n && buf[i] == GL_POINT_TOKEN; i += 8) {
        xy.insert(xy.end(), {buf[i + 1] - 0.5f, frame_h - 0.5f - buf[i + 2]});
        rgba.insert(rgba.end(), {buf[i + 4], buf[i + 5], buf[i + 6], buf[i + 7]});
    }
}

static void arrays_pass()
{
    glClear(GL_COLOR_BUFFER_BIT);
    glDrawArrays(GL_POINTS, 0, (GLsizei)(xy.size() / 2));
    glFlush();
}

static std::vector<unsigned char> read_frame()
{
    std::vector<unsigned char> px(3 * frame_w * frame_h);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, frame_w, frame_h, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    return px;
}

// Starts prog with the test preload library logging its passes (and fixing the viewer's draw).
static Viewer start(const char *prog, const std::vector<std::string> &args, const std::string &log)
{
    return spawn({prog}, args, "",
                 {{"LD_PRELOAD", PRELOAD_LIB},
                  {"ROESSLER_TEST_PASSES", log.c_str()},
                  {"ROESSLER_TEST_DRAWS", "0"}});
}

struct Start {
    double ms, rss_mib;
};

// Median spawn-to-first-picture time and the largest peak resident memory over runs.
// The peak is the process's own (VmHWM), not wait4's ru_maxrss, which for a spawned child counts
// the parent's memory from before the exec.
static Start startup(const char *prog, const std::vector<std::string> &args, int runs)
{
    std::vector<double> t;
    double rss = 0;
    for (int i = 0; i < runs; i++) {
        std::string log = pass_log_path();
        double t0 = now_ms();
        Viewer v = start(prog, args, log);
        bool drawn = await_passes(log, 1, 20, 0.5);
        t.push_back(now_ms() - t0);
        rss = std::max(rss, status_kib(v.pid, "VmHWM:") / 1024.0);
        wait_viewer(v, 0);
        unlink(log.c_str());
        if (!drawn)
            exit(1);
    }
    return {median(t), rss};
}

// Faults per pass in the real viewer, started plainly, while an arrow key is pressed n times.
static double viewer_faults(int n)
{
    std::string log = pass_log_path();
    Viewer v = start(ROESSLER_BIN, {"5"}, log);
    double per_pass = -1;
    if (await_passes(log, 1, 20, 0.5)) {
        std::string keys;
        for (int i = 0; i < n; i++)
            keys += " Left";
        std::string cmd = "xdotool search --sync --classname '^roessler$' windowfocus --sync "
                          "key --delay 40" +
                          keys;
        if (system(cmd.c_str()) == 0 && await_passes(log, n + 1, 30, 0.5)) {
            std::vector<long> f = logged_passes(log);
            // From the third pass on: the first ones still grow the driver's caches.
            per_pass = (double)(f[n] - f[2]) / (n - 2);
        }
    }
    wait_viewer(v, 0);
    unlink(log.c_str());
    return per_pass;
}

static void no_display() {}

static void open_window(int *argc, char **argv)
{
    glutInitWindowPosition(100, 100);
    glutInitWindowSize(frame_w, frame_h);
    glutInit(argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_SINGLE);
    glutCreateWindow("roessler bench");
    glutDisplayFunc(no_display);
    for (int i = 0; i < 20; i++) {
        glutMainLoopEvent();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    glClearColor(0, 0, 0, 1);
    resize(frame_w, frame_h);
}

int main(int argc, char **argv)
{
    bool quick = argc > 1 && strcmp(argv[1], "--quick") == 0;
    double cpu_ms = 0;
    for (int i = 1; i + 1 < argc; i++)
        if (strcmp(argv[i], "--cpu-ms") == 0)
            cpu_ms = atof(argv[i + 1]);
    int passes = quick ? 3 : 51, runs = quick ? 2 : 11;

    int gargc = 1;
    open_window(&gargc, argv);
    start_state();
    c0 = 5;
    scale = 100.0 / c0;
    srand(1);
    get_orbit();

    Passes before = measure({display}, passes)[0];
    keep_memory();
    capture();
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, xy.data());
    glColorPointer(4, GL_FLOAT, 0, rgba.data());
    std::vector<Passes> both = measure({display, arrays_pass}, passes);
    Passes after = both[0], arrays = both[1];

    timed(display);
    std::vector<unsigned char> by_points = read_frame();
    timed(arrays_pass);
    std::vector<unsigned char> by_arrays = read_frame();
    int far = 0; // channels more than one apart (one apart is the driver's rounding)
    for (size_t i = 0; i < by_points.size(); i++)
        far += std::abs(by_points[i] - by_arrays[i]) > 1;

    double faults = viewer_faults(quick ? 5 : 20);
    Start viewer = startup(ROESSLER_BIN, {"5"}, runs);
    Start floor = startup(CLEAR_ONLY_BIN, {}, runs);

    row(std::string("OpenGL: ") + (const char *)glGetString(GL_RENDERER), "");
    row("real pass, c = 5, glibc defaults: ms, faults/pass",
        fmt("%.1f ms", before.ms) + fmt(", %.0f faults", before.faults));
    row("real pass, c = 5, memory kept: ms, faults/pass",
        fmt("%.1f ms", after.ms) + fmt(", %.0f faults", after.faults));
    row("viewer started plainly: faults per steady pass", fmt("%.1f", faults), "about 0",
        faults >= 0 && faults < 50);
    row(fmt("same %.0f points, one glDrawArrays", (double)xy.size() / 2),
        fmt("%.1f ms", arrays.ms) + (far ? fmt(", %.0f channels differ", far) : ", same pixels"));
    row("real pass / glDrawArrays", fmt("%.2f", after.ms / arrays.ms), "<= 1.30",
        after.ms / arrays.ms <= 1.3);
    if (cpu_ms > 0)
        row("pass CPU work / real pass", fmt("%.3f", cpu_ms / after.ms), "<= 0.10",
            cpu_ms / after.ms <= 0.1);
    row("start-up: spawn to first picture, roessler 5", fmt("%.0f ms", viewer.ms));
    row("start-up: spawn to first clear, clear-only program", fmt("%.0f ms", floor.ms));
    row("start-up / clear-only floor", fmt("%.2f", viewer.ms / floor.ms), "<= 2.30",
        viewer.ms / floor.ms <= 2.3);
    row("peak resident memory, roessler 5", fmt("%.0f MiB", viewer.rss_mib), "<= 120 MiB",
        viewer.rss_mib <= 120);
    // Everything is said: the process ends without the exit's clean-up, in which Mesa 25 (Debian
    // 13's) puts the front buffer to the window that the toolkit's clean-up has just destroyed, an
    // X error that would end the bench with status 1 after its table.
    fflush(stdout);
    _exit(far == 0 ? 0 : 1);
}
