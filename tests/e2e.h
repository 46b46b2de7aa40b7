// Driving the real viewer binary as a person would: start it, read what it prints (processes.h),
// find its window, press keys, take screenshots, end it; on an X server of the test program's
// own, which it starts before its tests and stops after them (DISPLAY names it meanwhile). A
// developer's own display is never touched.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <sys/types.h>
#include <vector>

#include "gl_double.h"
#include "predict.h"
#include "processes.h"

// How the tests start the viewer and find its window. Each test program defines it: the Linux
// binary, or the Windows exe under wine.
struct ViewerKind {
    std::vector<std::string> command; // the program, and what comes before the viewer's arguments
    std::string search;               // the xdotool search options that find its window
    // The viewer that takes the draws in ROESSLER_TEST_DRAWS, and what else it needs to be set.
    std::vector<std::string> fixed_command;
    EnvChanges fixed;
    std::string stop; // a command that ends what the viewer leaves running, before the X server goes
};
extern const ViewerKind viewer_kind;

// An X server of the test's own, from scripts/xserver, the one way the tests, benchmarks and
// scripts get one: "xvfb", "xvfb-iglx" (with indirect GLX), or "xwayland" in weston's headless
// compositor (ROESSLER_E2E_SERVER chooses the tests' own). n is -1 when it did not come up, or
// when another process than the one started answers its clients there (the script says which).
struct XServer {
    int n = -1;
    explicit XServer(const std::string &kind = "xvfb");
    XServer(const XServer &) = delete;
    XServer &operator=(const XServer &) = delete;
    ~XServer();
    std::string display() const
    {
        return ":" + std::to_string(n);
    }
    std::string lock() const
    {
        return "/tmp/.X" + std::to_string(n) + "-lock";
    }
    std::string socket() const
    {
        return "/tmp/.X11-unix/X" + std::to_string(n);
    }
    // Ends the server at once, as a crash would, and removes the lock and socket it leaves.
    void kill_hard();

  private:
    pid_t pid = -1; // scripts/xserver's, which ends when the server does
    // Signals the script and waits for it, and so for its server.
    void stop(int signal);
};

// A window manager of the test's own, the least there is, on the tests' display: it holds the
// root window's substructure redirect, grants every configure request, maps what asks to be
// mapped and then asks for the sizes of its plan, each after its pause. It keeps what the first
// window carried when it first asked to be mapped.
class TinyManager
{
  public:
    struct Resize {
        int pause_ms;
        unsigned width, height;
    };
    explicit TinyManager(std::vector<Resize> plan = {});
    TinyManager(const TinyManager &) = delete;
    TinyManager &operator=(const TinyManager &) = delete;
    ~TinyManager();
    bool started() const
    {
        return holding;
    }
    // WM_CLASS ("name", "class"), _NET_WM_ICON, _NET_WM_PID and WM_CLIENT_MACHINE as they were
    // at the first MapRequest; empty until one came.
    std::vector<std::string> first_class() const;
    std::vector<unsigned long> first_icon() const;
    std::vector<unsigned long> first_pid() const;
    std::string first_machine() const;

  private:
    std::vector<Resize> plan;
    std::atomic<bool> holding{false}, stop{false};
    mutable std::mutex seen;
    std::vector<std::string> klass;
    std::vector<unsigned long> icon, pid;
    std::string machine;
    std::thread loop;
    void run();
};

// Starts the viewer with the given arguments, standard input and environment changes.
Viewer start_viewer(const std::vector<std::string> &args, const std::string &input = "",
                    const EnvChanges &env = {});

// Runs the viewer to its end.
Ended run_viewer(const std::vector<std::string> &args, const std::string &input = "",
                 const EnvChanges &env = {}, double seconds = 60);

// Waits up to seconds for the viewer's window; false if it has none by then, and a failure that
// gives the viewer's status and standard error if it ended without one.
bool find_window(Viewer &v, double seconds = 60);

// What xwininfo says of the window (or of the screen, for "root"): "Width", "Height",
// "Absolute upper-left X", ...
std::map<std::string, std::string> window_info(const std::string &window);

// Presses keys in the viewer's window (xdotool key names: Left, q, Escape, ...), delay_ms apart.
void press(const Viewer &v, const std::vector<std::string> &keys, int delay_ms = 5);

// The window's current picture.
Image screenshot(const std::string &window);

// A picture from a binary PPM (P6, 8 bits); empty when the text is not one.
Image decode_ppm(const std::string &ppm);

// Polls screenshots until one equals want or seconds pass; returns the last one taken.
Image await_picture(const std::string &window, const Image &want, double seconds = 60);

// How two pictures differ, in a few words; empty when they are equal.
std::string picture_diff(const Image &got, const Image &want);

// Starts the viewer with the test preload library: its generator gives the 15-bit draws in turn
// (the last one repeating) and each finished pass adds a line to log. More arguments after c, and
// more of the preload's settings (tests/preload.cpp), may follow.
Viewer start_fixed(const std::string &c, const std::vector<int> &draws, const std::string &log,
                   const EnvChanges &more_env = {}, const std::vector<std::string> &more_args = {});

// Whether err holds Xlib's message for a lost connection to display. Xlib words it one way or the
// other, depending on how the read of the closed socket fails.
bool says_connection_lost(const std::string &err, const std::string &display);

// Asks the window to close as a window manager does: a WM_DELETE_WINDOW client message.
void close_window(const std::string &window);

// Sets the X server's key repeat: first repeat after delay_ms, then one every interval_ms.
void set_key_repeat(int delay_ms, int interval_ms);
