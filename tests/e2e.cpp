/*
 * Runs the viewer as a user meets it, in a window on a real X server, for the end-to-end tests. A
 * global test environment starts a server of the tests' own and sets DISPLAY before the first
 * test; the viewer, the X tools run through the shell and the connections opened here all find the
 * server by it. A test starts a viewer, lets find_window fill in its window id, then sends keys or
 * a close to that id and compares screenshots with a wanted picture. TinyManager can act as window
 * manager meanwhile, on a thread and an X connection of its own.
 */
#include "e2e.h"

#include <gtest/gtest.h>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

using Clock = std::chrono::steady_clock;

// Seconds on the steady clock, so that a change of the system's time neither stretches nor cuts a
// deadline.
static double since(Clock::time_point t0)
{
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

// scripts/xserver starts the server, proves it the test's own and prints its display once
// clients can connect, then runs as long as the server does.
XServer::XServer(const std::string &kind)
{
    int said[2];
    if (pipe(said))
        abort();
    pid = fork();
    if (pid == 0) {
        close(said[0]);
        dup2(said[1], 1);
        close(said[1]);
        execl(ROESSLER_XSERVER, ROESSLER_XSERVER, kind.c_str(), (char *)nullptr);
        // Reached only when execl failed. _exit skips the exit handlers and stdio buffers copied
        // from the test program, which are the parent's to run and flush.
        _exit(127);
    }
    // With the parent's copy of the write end still open, the read below would never see the end
    // of input if the script died without a line.
    close(said[1]);
    std::string text;
    char c;
    while (read(said[0], &c, 1) == 1 && c != '\n')
        text += c;
    close(said[0]);
    // ":99" gives n = 99. An empty line, a lone ":" or other text leaves n as it was, and
    // OwnDisplay takes a negative n for a failed start.
    if (text.size() > 1 && text[0] == ':')
        n = atoi(text.c_str() + 1);
}

// USR1: the script kills its server at once and removes the lock and socket left behind.
void XServer::kill_hard()
{
    stop(SIGUSR1);
}

void XServer::stop(int signal)
{
    if (pid > 0) {
        kill(pid, signal);
        waitpid(pid, nullptr, 0);
        // Makes a second stop do nothing, as when the destructor follows kill_hard: the reaped id
        // may by then belong to another process. A failed fork leaves -1 here too.
        pid = -1;
    }
}

XServer::~XServer()
{
    stop(SIGTERM); // the server removes its lock file and socket itself
}

TinyManager::TinyManager(std::vector<Resize> plan) : plan(std::move(plan))
{
    loop = std::thread(&TinyManager::run, this);
    // 2400 turns of 25 ms, about a minute at most, until run holds the redirection or has set stop
    // because no display opened. A viewer started after this therefore finds the manager in place.
    for (int i = 0; i < 2400 && !holding && !stop; i++)
        pause_ms(25);
}

TinyManager::~TinyManager()
{
    // The order matters: run leaves its loop only once it sees stop, so a join before it would
    // wait forever.
    stop = true;
    loop.join();
}

std::vector<std::string> TinyManager::first_class() const
{
    // run fills these fields on its own thread. The copy returned is made before the lock is
    // released, so the caller never sees a half-written value.
    std::lock_guard<std::mutex> lock(seen);
    return klass;
}

std::vector<unsigned long> TinyManager::first_icon() const
{
    std::lock_guard<std::mutex> lock(seen);
    return icon;
}

std::vector<unsigned long> TinyManager::first_pid() const
{
    std::lock_guard<std::mutex> lock(seen);
    return pid;
}

std::string TinyManager::first_machine() const
{
    std::lock_guard<std::mutex> lock(seen);
    return machine;
}

// A window's property of 32-bit cardinals; empty when it has none.
static std::vector<unsigned long> cardinals(Display *d, Window w, const char *name)
{
    Atom type;
    int format;
    unsigned long n = 0, after;
    unsigned char *data = nullptr;
    std::vector<unsigned long> values;
    // The length counts 32-bit units, so 1 << 20 reads up to 4 MiB in one call.
    if (XGetWindowProperty(d, w, XInternAtom(d, name, False), 0, 1 << 20, False, XA_CARDINAL,
                           &type, &format, &n, &after, &data) == Success &&
        data) {
        // Xlib hands 32-bit items over as longs, sign-extended.
        const long *v = reinterpret_cast<const long *>(data);
        // On a 64-bit system an opaque black pixel, 0xff000000, arrives as 0xffffffffff000000; the
        // mask brings back the 32 bits that were stored.
        for (unsigned long i = 0; i < n; i++)
            values.push_back((unsigned long)v[i] & 0xffffffffUL);
        XFree(data);
    }
    return values;
}

// Xlib passes an error handler no data of the caller's, hence a static flag.
static bool redirect_refused;
static int note_refusal(Display *, XErrorEvent *)
{
    redirect_refused = true;
    return 0;
}

// The manager's whole life. The connection is opened, used and closed on this one thread, and the
// rest of the program sees only holding, stop and the fields under the lock.
void TinyManager::run()
{
    Display *d = XOpenDisplay(nullptr);
    if (!d) {
        stop = true;
        return;
    }
    XErrorHandler before = XSetErrorHandler(note_refusal);
    // X lets one client at a time redirect the root window's children; with another manager there,
    // the server answers with an error.
    XSelectInput(d, DefaultRootWindow(d), SubstructureRedirectMask | SubstructureNotifyMask);
    // Errors arrive later than the request. The round trip brings a refusal in while note_refusal
    // is still installed, before holding is decided.
    XSync(d, False);
    XSetErrorHandler(before);
    holding = !redirect_refused;
    bool first = true;
    while (holding && !stop) {
        // XNextEvent blocks while there is no event, and the destructor's join would then hang.
        // Polling lets the loop notice stop within a few milliseconds.
        if (!XPending(d)) {
            pause_ms(5);
            continue;
        }
        XEvent e;
        XNextEvent(d, &e);
        if (e.type == ConfigureRequest) {
            const XConfigureRequestEvent &r = e.xconfigurerequest;
            // Under redirection the server only reports a client's request to move or resize, so
            // it is carried out here as asked; value_mask limits it to the fields that the client
            // set.
            XWindowChanges c{r.x, r.y, r.width, r.height, r.border_width, r.above, r.detail};
            XConfigureWindow(d, r.window, (unsigned)r.value_mask, &c);
        } else if (e.type == MapRequest) {
            Window w = e.xmaprequest.window;
            // Read before XMapWindow below, so the record shows what the window carried when a
            // manager first saw it; a property set after the map would not count. Later windows
            // are mapped without a record.
            if (first) {
                XClassHint hint{};
                std::vector<std::string> names;
                if (XGetClassHint(d, w, &hint)) {
                    names = {hint.res_name, hint.res_class};
                    XFree(hint.res_name);
                    XFree(hint.res_class);
                }
                XTextProperty text{};
                std::string host;
                if (XGetWMClientMachine(d, w, &text)) {
                    host = reinterpret_cast<const char *>(text.value);
                    XFree(text.value);
                }
                // Held to the end of this block only, so the getters need not wait through the
                // pauses of the plan.
                std::lock_guard<std::mutex> lock(seen);
                klass = names;
                icon = cardinals(d, w, "_NET_WM_ICON");
                pid = cardinals(d, w, "_NET_WM_PID");
                machine = host;
            }
            XMapWindow(d, w);
            XFlush(d);
            if (first)
                for (const Resize &r : plan) {
                    pause_ms(r.pause_ms);
                    XResizeWindow(d, w, r.width, r.height);
                    // Sends the resize now; otherwise it could sit in Xlib's buffer through the
                    // next pause and spoil the plan's timing.
                    XFlush(d);
                }
            first = false;
        }
    }
    XCloseDisplay(d);
}

// The display of the test program's own, for all its tests: DISPLAY names it while they run.
class OwnDisplay : public testing::Environment
{
  public:
    void SetUp() override
    {
        const char *kind = getenv("ROESSLER_E2E_SERVER");
        server = std::make_unique<XServer>(kind ? kind : "xvfb");
        // A failure returns from SetUp here, before DISPLAY is changed.
        ASSERT_GE(server->n, 0) << "the tests' own X server did not start";
        setenv("DISPLAY", server->display().c_str(), 1);
    }
    void TearDown() override
    {
        // Runs while the server is still up; the reset after it ends the server.
        if (!viewer_kind.stop.empty())
            shell(viewer_kind.stop);
        server.reset();
    }

  private:
    std::unique_ptr<XServer> server;
};
// Registered while statics are initialised, before the tests run. GoogleTest owns the object and
// deletes it.
static testing::Environment *const own_display =
    testing::AddGlobalTestEnvironment(new OwnDisplay);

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

// Whether the process is still running, without reaping it: its status stays for wait_viewer.
static bool running(pid_t pid)
{
    siginfo_t info{};
    // With WNOHANG, waitid returns 0 and leaves si_pid at 0 while the child runs. An id that
    // cannot be waited for counts as not running.
    return waitid(P_PID, (id_t)pid, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
}

// Each search has a deadline of its own: a server that stops answering would otherwise hold
// xdotool, and the test with it, for as long as CTest lets the test run.
bool find_window(Viewer &v, double seconds)
{
    auto t0 = Clock::now();
    while (since(t0) < seconds && running(v.pid)) {
        // timeout ends a stuck search after 10 s and kills it a second later, so the last search
        // can overrun the given seconds by about that much.
        std::string ids = shell("timeout -k 1 10 xdotool search --onlyvisible " +
                                viewer_kind.search + " 2>/dev/null");
        std::istringstream s(ids);
        if (s >> v.window)
            return true;
        pause_ms(50);
    }
    siginfo_t info{};
    // Tells a viewer that ended from one that is merely slow: only the first is recorded as a
    // failure here, with its status or signal. For the second the caller gets a plain false.
    if (waitid(P_PID, (id_t)v.pid, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid != 0) {
        read_output(v, "", 0);
        ADD_FAILURE() << "the viewer ended before its window appeared, "
                      << (info.si_code == CLD_EXITED ? "status " : "signal ") << info.si_status
                      << "; its standard error: " << v.err;
    }
    return false;
}

std::map<std::string, std::string> window_info(const std::string &window)
{
    std::map<std::string, std::string> info;
    std::istringstream s(shell(window == "root" ? "xwininfo -root" : "xwininfo -id " + window));
    std::string line;
    while (std::getline(s, line)) {
        // "  Width: 640" has its colon at 7, a = 2 and b = 9, which gives info["Width"] = "640".
        // Lines without a colon are skipped, and a repeated name keeps its last value.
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

Image decode_ppm(const std::string &ppm)
{
    Image img;
    int maxval = 0, used = 0;
    // %n gives the header's length without the single white space that ends it, hence the + 1. For
    // "P6 2 1 255" and a newline, used is 10, the pixels start at byte 11 and at least 11 + 6 = 17
    // bytes are needed. Short or other input gives an empty image.
    if (sscanf(ppm.c_str(), "P6 %d %d %d%n", &img.w, &img.h, &maxval, &used) != 3 ||
        maxval != 255 || ppm.size() < (size_t)used + 1 + 3 * img.w * img.h)
        return Image{};
    img.rgb.assign(ppm.begin() + used + 1, ppm.begin() + used + 1 + 3 * img.w * img.h);
    return img;
}

Image screenshot(const std::string &window)
{
    return decode_ppm(shell("xwd -silent -nobdrs -id " + window + " | xwdtopnm 2>/dev/null"));
}

Image await_picture(const std::string &window, const Image &want, double seconds)
{
    auto t0 = Clock::now();
    Image got = screenshot(window);
    // Returns the last picture taken, matching or not, so the caller still has to compare it.
    while (picture_diff(got, want) != "" && since(t0) < seconds) {
        pause_ms(100);
        got = screenshot(window);
    }
    return got;
}

std::string picture_diff(const Image &got, const Image &want)
{
    // Sizes come first, since the loops below read both images at the same coordinates. An empty
    // result means that the pictures match.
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
    // Every differing pixel is counted, but only the first, row by row from the top, is described.
    return n ? std::to_string(n) + " pixels differ; " + first : "";
}

static std::string join(const std::vector<int> &draws)
{
    std::string s;
    for (int d : draws)
        s += (s.empty() ? "" : ",") + std::to_string(d);
    return s;
}

Viewer start_fixed(const std::string &c, const std::vector<int> &draws, const std::string &log,
                   const EnvChanges &more_env, const std::vector<std::string> &more_args)
{
    std::string d = join(draws);
    EnvChanges env = viewer_kind.fixed;
    env["ROESSLER_TEST_DRAWS"] = d.c_str();
    env["ROESSLER_TEST_PASSES"] = log.c_str();
    // insert leaves names that are already there, so more_env can add variables but not replace
    // those set above or in viewer_kind.fixed.
    env.insert(more_env.begin(), more_env.end());
    std::vector<std::string> args{c};
    args.insert(args.end(), more_args.begin(), more_args.end());
    return spawn(viewer_kind.fixed_command, args, "", env);
}

bool says_connection_lost(const std::string &err, const std::string &display)
{
    // Xlib words the loss in two ways. Only the first is checked for the display's name.
    return err.find("X connection to " + display + " broken") != std::string::npos ||
           err.find("XIO:  fatal IO error") != std::string::npos;
}

void close_window(const std::string &window)
{
    Display *d = XOpenDisplay(nullptr);
    ASSERT_NE(d, nullptr);
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    // The id must be decimal, as xdotool prints it; "0x..." would be read as 0.
    ev.xclient.window = std::stoul(window);
    ev.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = (long)XInternAtom(d, "WM_DELETE_WINDOW", False);
    ev.xclient.data.l[1] = CurrentTime;
    // With no event mask the server sends the event to the client that created the window, which
    // is how a window manager's close reaches it.
    XSendEvent(d, ev.xclient.window, False, NoEventMask, &ev);
    // Also sends what is still buffered, so the message goes out without a flush of its own.
    XCloseDisplay(d);
}

void set_key_repeat(int delay_ms, int interval_ms)
{
    Display *d = XOpenDisplay(nullptr);
    ASSERT_NE(d, nullptr);
    // The rate belongs to the server's keyboard, not to this connection: it outlasts the close
    // below and holds for later tests on the same server until it is set again.
    XkbSetAutoRepeatRate(d, XkbUseCoreKbd, delay_ms, interval_ms);
    XCloseDisplay(d);
}
