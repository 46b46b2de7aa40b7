#include "e2e.h"

#include <gtest/gtest.h>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <sstream>
#include <sys/wait.h>

using Clock = std::chrono::steady_clock;

static double since(Clock::time_point t0)
{
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

Viewer start_viewer(const std::vector<std::string> &args, const std::string &input,
                    const EnvChanges &env)
{
    return spawn(viewer_kind.command, args, input, env);
}

Ended run_viewer(const std::vector<std::string> &args, const std::string &input,
                 const EnvChanges &env, double seconds)
{
    Viewer v = start_viewer(args, input, env);
    return wait_viewer(v, seconds);
}

bool find_window(Viewer &v, double seconds)
{
    auto t0 = Clock::now();
    while (since(t0) < seconds && waitpid(v.pid, nullptr, WNOHANG) == 0) {
        std::string ids =
            shell("xdotool search --onlyvisible " + viewer_kind.search + " 2>/dev/null");
        std::istringstream s(ids);
        if (s >> v.window)
            return true;
        pause_ms(50);
    }
    return false;
}

std::map<std::string, std::string> window_info(const std::string &window)
{
    std::map<std::string, std::string> info;
    std::istringstream s(shell(window == "root" ? "xwininfo -root" : "xwininfo -id " + window));
    std::string line;
    while (std::getline(s, line)) {
        size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        size_t a = line.find_first_not_of(' ');
        size_t b = line.find_first_not_of(' ', colon + 1);
        info[line.substr(a, colon - a)] = b == std::string::npos ? "" : line.substr(b);
    }
    return info;
}

// Keys go through the X server's keyboard, to the window given the focus. A headless Wayland
// compositor has no keyboard and keeps the focus to itself: under its Xwayland
// (ROESSLER_E2E_KEYS=window) they are sent to the window as X key events instead.
void press(const Viewer &v, const std::vector<std::string> &keys, int delay_ms)
{
    const char *how = getenv("ROESSLER_E2E_KEYS");
    std::string cmd = how && std::string(how) == "window"
                          ? "xdotool key --window " + v.window
                          : "xdotool windowfocus --sync " + v.window + " key";
    cmd += " --delay " + std::to_string(delay_ms);
    for (const std::string &k : keys)
        cmd += " " + k;
    shell(cmd + " 2>&1");
}

Image screenshot(const std::string &window)
{
    Image img;
    std::string ppm = shell("xwd -silent -id " + window + " | xwdtopnm 2>/dev/null");
    int maxval = 0, used = 0;
    if (sscanf(ppm.c_str(), "P6 %d %d %d%n", &img.w, &img.h, &maxval, &used) != 3 ||
        maxval != 255 || ppm.size() < (size_t)used + 1 + 3 * img.w * img.h)
        return Image{};
    img.rgb.assign(ppm.begin() + used + 1, ppm.begin() + used + 1 + 3 * img.w * img.h);
    return img;
}

Image await_picture(const std::string &window, const Image &want, double seconds)
{
    auto t0 = Clock::now();
    Image got = screenshot(window);
    while (picture_diff(got, want) != "" && since(t0) < seconds) {
        pause_ms(100);
        got = screenshot(window);
    }
    return got;
}

std::string picture_diff(const Image &got, const Image &want)
{
    if (got.w != want.w || got.h != want.h)
        return "size " + std::to_string(got.w) + "x" + std::to_string(got.h) + ", want " +
               std::to_string(want.w) + "x" + std::to_string(want.h);
    int n = 0;
    std::string first;
    for (int y = 0; y < got.h; y++)
        for (int x = 0; x < got.w; x++)
            if (!want.matches(x, y, got.at(x, y)) && n++ == 0) {
                char buf[96];
                snprintf(buf, sizeof buf, "first at (%d, %d): %06x, want %06x", x, y, got.at(x, y),
                         want.at(x, y));
                first = buf;
            }
    return n ? std::to_string(n) + " pixels differ; " + first : "";
}

static std::string join(const std::vector<int> &draws)
{
    std::string s;
    for (int d : draws)
        s += (s.empty() ? "" : ",") + std::to_string(d);
    return s;
}

Viewer start_fixed(const std::string &c, const std::vector<int> &draws, const std::string &log)
{
    std::string d = join(draws);
    EnvChanges env = viewer_kind.fixed;
    env["ROESSLER_TEST_DRAWS"] = d.c_str();
    env["ROESSLER_TEST_PASSES"] = log.c_str();
    return spawn(viewer_kind.fixed_command, {c}, "", env);
}

bool says_connection_lost(const std::string &err, const std::string &display)
{
    return err.find("X connection to " + display + " broken") != std::string::npos ||
           err.find("XIO:  fatal IO error") != std::string::npos;
}

void close_window(const std::string &window)
{
    Display *d = XOpenDisplay(nullptr);
    ASSERT_NE(d, nullptr);
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = std::stoul(window);
    ev.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = (long)XInternAtom(d, "WM_DELETE_WINDOW", False);
    ev.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, ev.xclient.window, False, NoEventMask, &ev);
    XCloseDisplay(d);
}

void set_key_repeat(int delay_ms, int interval_ms)
{
    Display *d = XOpenDisplay(nullptr);
    ASSERT_NE(d, nullptr);
    XkbSetAutoRepeatRate(d, XkbUseCoreKbd, delay_ms, interval_ms);
    XCloseDisplay(d);
}
