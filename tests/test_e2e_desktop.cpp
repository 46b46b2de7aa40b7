// The real viewer under the window managers its users have: none, a stacking one (openbox) and a
// tiling one (i3), each a column of the same rows. Both managers resize the window as it opens:
// openbox through a rule that maximises windows of class Roessler, i3 by tiling every new window
// (its rule for the class gives it a thin border).
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "e2e.h"

using Clock = std::chrono::steady_clock;

static const char openbox_rc[] = R"(<?xml version="1.0"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <applications>
    <application class="Roessler"><maximized>yes</maximized></application>
  </applications>
</openbox_config>
)";

static const char i3_config[] = R"(# i3 config file (v4)
font -misc-fixed-medium-r-normal--13-120-75-75-C-70-iso10646-1
for_window [class="Roessler"] border pixel 3
)";

// A window manager on the tests' display, for one test. Managers leave their check window's id on
// the root window when they end, naming a window that no longer exists, as a crashed one does:
// the viewer starts all the same.
class WindowManager
{
  public:
    explicit WindowManager(const std::string &name) : name(name) {}
    bool start()
    {
        if (name == "none")
            return true;
        dir = temp_folder() + "/roessler-wm-XXXXXX";
        if (!mkdtemp(dir.data()))
            return false;
        std::string config = dir + (name == "openbox" ? "/rc.xml" : "/config");
        std::ofstream(config) << (name == "openbox" ? openbox_rc : i3_config);
        pid = fork();
        if (pid == 0) {
            int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            // i3 puts its socket there, and would leave a folder in /tmp without it.
            setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
            if (name == "openbox")
                execlp("openbox", "openbox", "--sm-disable", "--config-file", config.c_str(),
                       (char *)nullptr);
            else
                execlp("i3", "i3", "-c", config.c_str(), (char *)nullptr);
            _exit(127);
        }
        for (int i = 0; i < 1200; i++) {
            if (running())
                return true;
            pause_ms(50);
        }
        return false;
    }
    ~WindowManager()
    {
        if (pid > 0) {
            shell(name == "openbox" ? "openbox --exit" : "i3-msg exit >/dev/null 2>&1");
            for (int i = 0; i < 100 && waitpid(pid, nullptr, WNOHANG) == 0; i++)
                pause_ms(50);
            crash();
        }
        if (!dir.empty())
            shell("rm -rf '" + dir + "'");
    }

    // Ends the manager as a crash would, with no clean-up of its own. With no manager, what a
    // crashed one leaves is made: a check window named on the root window, then destroyed.
    void crash()
    {
        if (name == "none") {
            Display *d = XOpenDisplay(nullptr);
            Window root = DefaultRootWindow(d), check = XCreateSimpleWindow(d, root, 0, 0, 1, 1, 0, 0, 0);
            Atom atom = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
            XChangeProperty(d, root, atom, XA_WINDOW, 32, PropModeReplace,
                            reinterpret_cast<unsigned char *>(&check), 1);
            XChangeProperty(d, check, atom, XA_WINDOW, 32, PropModeReplace,
                            reinterpret_cast<unsigned char *>(&check), 1);
            XDestroyWindow(d, check);
            XCloseDisplay(d);
            return;
        }
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }

    // The manager's own close, as its user asks for it.
    void close(const std::string &window) const
    {
        if (name == "none")
            close_window(window);
        else if (name == "openbox")
            shell("wmctrl -i -c " + window);
        else
            shell("i3-msg '[id=" + window + "] kill' >/dev/null");
    }
    // Hides the window as the manager does: minimised, or in i3's scratchpad; with no manager,
    // unmapped by another client.
    void hide(const std::string &window) const
    {
        if (name == "none")
            shell("xdotool windowunmap --sync " + window);
        else if (name == "openbox")
            shell("xdotool windowminimize --sync " + window);
        else
            shell("i3-msg '[id=" + window + "] move scratchpad' >/dev/null");
        for (int i = 0; i < 3000 && window_info(window)["Map State"] == "IsViewable"; i++)
            pause_ms(20);
    }

  private:
    std::string name, dir;
    pid_t pid = -1;

    bool running() const
    {
        std::string check = shell("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null");
        size_t at = check.find("# ");
        int status = 1;
        if (at != std::string::npos)
            shell("xprop -id " + check.substr(at + 2) + " >/dev/null 2>&1", &status);
        return status == 0 && waitpid(pid, nullptr, WNOHANG) == 0;
    }
};

class Desktop : public testing::TestWithParam<std::string>
{
  protected:
    WindowManager wm{GetParam()};
    std::string log = pass_log_path();
    Viewer v;

    void SetUp() override
    {
        ASSERT_TRUE(wm.start()) << GetParam() << " did not start";
    }
    void start(const std::string &c, const std::vector<int> &draws)
    {
        unlink(log.c_str()); // a new viewer, a new count of passes
        v = start_fixed(c, draws, log);
        ASSERT_TRUE(find_window(v)) << "no window";
        ASSERT_TRUE(await_passes(log, 1));
    }
    // The picture that the window must show at its present size.
    Image want(double c, const std::vector<int> &draws, int theta, int phi)
    {
        auto info = window_info(v.window);
        return predict(c, draws, theta, phi, std::stoi(info["Width"]), std::stoi(info["Height"]));
    }
    void expect_picture(const Image &want)
    {
        EXPECT_EQ(picture_diff(await_picture(v.window, want), want), "") << GetParam();
    }
    void quit()
    {
        if (v.pid > 0) {
            press(v, {"q"});
            EXPECT_EQ(wait_viewer(v).status, 0);
        }
    }
    void TearDown() override
    {
        quit();
        unlink(log.c_str());
    }
};

INSTANTIATE_TEST_SUITE_P(WindowManagers, Desktop, testing::Values("none", "openbox", "i3"),
                         [](const auto &info) { return info.param; });

TEST_P(Desktop, FirstPictureIsThePredictedOneAtTheWindowsFinalSize)
{
    struct {
        std::string arg;
        double c;
        int draw;
    } cases[] = {{"2", 2, 0}, {"5.7", 5.7, 16384}, {"20", 20, 32767}};
    for (const auto &t : cases) {
        start(t.arg, {t.draw});
        auto info = window_info(v.window);
        printf("%s, c = %s: window %sx%s\n", GetParam().c_str(), t.arg.c_str(),
               info["Width"].c_str(), info["Height"].c_str());
        expect_picture(want(t.c, {t.draw}, 30, 30));
        quit();
    }
}

// Whatever sizes the window goes through as it opens, the first picture is the prediction at the
// size it ends with: sizes asked for in quick succession as the window is mapped, or between the
// one-time initialisation and the first pass. A manager may grant them or not.
TEST_P(Desktop, FirstPictureIsRightWhateverSizesTheWindowGoesThroughAsItOpens)
{
    for (const char *plan : {"map 1000x700 900x650", "map 640x480 1050x800",
                             "init 1000x700 700x500", "init 900x650 1050x800"}) {
        unlink(log.c_str());
        v = start_fixed("5.7", {2024}, log, {{"ROESSLER_TEST_RESIZE", plan}});
        ASSERT_TRUE(find_window(v)) << plan;
        ASSERT_TRUE(await_passes(log, 1)) << plan;
        std::string size, last;
        for (int i = 0; i < 300 && (size.empty() || size != last); i++) {
            pause_ms(200);
            last = size;
            auto info = window_info(v.window);
            size = info["Width"] + "x" + info["Height"];
        }
        printf("%s, %s: window %s\n", GetParam().c_str(), plan, size.c_str());
        expect_picture(want(5.7, {2024}, 30, 30));
        quit();
    }
}

TEST_P(Desktop, ArrowKeysTurnTheViewAndRDrawsANewTrajectory)
{
    start("5.7", {4321, 27000});
    expect_picture(want(5.7, {4321}, 30, 30));
    press(v, {"Left", "Left", "Left", "Down", "Down"});
    expect_picture(want(5.7, {4321}, 32, 33));
    press(v, {"Right", "Up", "Up", "Up"});
    expect_picture(want(5.7, {4321}, 29, 32));
    press(v, {"r"});
    expect_picture(want(5.7, {4321, 27000}, 29, 32));
}

// The icon as drawn (packaging/icons/roessler-N.png), as _NET_WM_ICON holds it: width, height,
// then opaque ARGB pixels row by row, for each size.
static std::vector<unsigned long> drawn_icon()
{
    std::vector<unsigned long> icon;
    for (int size : {ROESSLER_WINDOW_ICON_SIZES}) { // packaging/icons.cmake
        Image png = decode_ppm(shell("pngtopnm " ROESSLER_SOURCE_DIR "/packaging/icons/roessler-" +
                                     std::to_string(size) + ".png"));
        icon.push_back((unsigned long)png.w);
        icon.push_back((unsigned long)png.h);
        for (int y = 0; y < png.h; y++)
            for (int x = 0; x < png.w; x++)
                icon.push_back(0xff000000UL | (unsigned long)png.at(x, y));
    }
    return icon;
}

// The class and the icon are on the window before the manager first sees it, so that a rule keyed
// on the class applies. Each column reads them as its manager met them at the first map: with no
// manager, the test's own tiny manager reads them in the MapRequest, the icon pixel for pixel;
// openbox maximises the window by its class rule, which it applies at the first map only; i3 tells
// the class it read as it took the window on (its "new" window event), and its rule for the class
// gives the window a border of 3 pixels.
TEST_P(Desktop, TheWindowHasItsClassIconAndProcessFromItsFirstMap)
{
    std::unique_ptr<TinyManager> tiny;
    Viewer i3_events;
    if (GetParam() == "none") {
        tiny = std::make_unique<TinyManager>();
        ASSERT_TRUE(tiny->started());
    } else if (GetParam() == "i3") {
        // Subscribed once i3 tells of a window shown after the subscription. On a busy machine
        // the subscription may come only after the probe's window has come and gone: then a new
        // subscriber and a new probe, until one is told.
        const std::string told = R"("class":"Xmessage")";
        for (int i = 0; i < 12 && i3_events.out.find(told) == std::string::npos; i++) {
            i3_events = spawn({"i3-msg", "-t", "subscribe", "-m", R"(["window"])"}, {});
            Viewer probe = spawn({"xmessage", "-timeout", "1", "probe"}, {});
            read_output(i3_events, told, 10);
            wait_viewer(probe);
        }
        ASSERT_NE(i3_events.out.find(told), std::string::npos) << "no events";
    }
    start("5", {1});
    std::string props =
        shell("xprop -id " + v.window + " WM_CLASS _NET_WM_ICON _NET_WM_PID WM_CLIENT_MACHINE");
    EXPECT_NE(props.find("WM_CLASS(STRING) = \"roessler\", \"Roessler\""), std::string::npos);
    for (const char *size : {"Icon (16 x 16)", "Icon (32 x 32)", "Icon (48 x 48)"})
        EXPECT_NE(props.find(size), std::string::npos) << size;
    char host[256] = "";
    ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
    EXPECT_NE(props.find("_NET_WM_PID(CARDINAL) = " + std::to_string(v.pid) + "\n"),
              std::string::npos) << props;
    EXPECT_NE(props.find("WM_CLIENT_MACHINE(STRING) = \"" + std::string(host) + "\""),
              std::string::npos) << props;

    auto screen = window_info("root"), window = window_info(v.window);
    int width = std::stoi(screen["Width"]), height = std::stoi(screen["Height"]);
    std::string size = window["Width"] + "x" + window["Height"];
    if (GetParam() == "none") {
        EXPECT_EQ(tiny->first_class(), (std::vector<std::string>{"roessler", "Roessler"}));
        EXPECT_EQ(tiny->first_pid(), (std::vector<unsigned long>{(unsigned long)v.pid}));
        EXPECT_EQ(tiny->first_machine(), host);
        std::vector<unsigned long> got = tiny->first_icon(), drawn = drawn_icon();
        size_t at = std::mismatch(got.begin(), got.end(), drawn.begin(), drawn.end()).first -
                    got.begin();
        EXPECT_EQ(at, drawn.size()) << "the icon at the first map differs from the drawn one at "
                                       "value " << at << " of " << got.size();
        EXPECT_EQ(size, "800x600");
    } else if (GetParam() == "openbox") {
        EXPECT_EQ(window["Width"], std::to_string(width)) << size << ": not maximised";
    } else {
        // The "new" event of the viewer's window.
        const std::string id = "\"window\":" + v.window + ",";
        read_output(i3_events, id);
        std::string event = i3_events.out.substr(0, i3_events.out.find(id));
        event = i3_events.out.substr(event.rfind('\n') + 1);
        event = event.substr(0, event.find('\n'));
        EXPECT_EQ(event.rfind(R"({"change":"new")", 0), 0u) << event;
        EXPECT_NE(event.find(R"("class":"Roessler")"), std::string::npos) << event;
        EXPECT_NE(event.find(R"("instance":"roessler")"), std::string::npos) << event;
        EXPECT_EQ(size, std::to_string(width - 6) + "x" + std::to_string(height - 6));
        wait_viewer(i3_events, 0);
    }
}

// A manager that ended without its clean-up (killed, crashed) leaves the root window naming a
// check window that no longer exists. The viewer starts and draws as it does with no manager,
// and leaves the root window's properties as it found them.
TEST_P(Desktop, AManagerKilledLeavesADisplayTheViewerStartsOn)
{
    wm.crash();
    std::string before = shell("xprop -root");
    ASSERT_NE(before.find("_NET_SUPPORTING_WM_CHECK(WINDOW)"), std::string::npos) << before;
    start("5.7", {99});
    auto info = window_info(v.window);
    EXPECT_EQ(info["Width"] + "x" + info["Height"], "800x600");
    expect_picture(want(5.7, {99}, 30, 30));
    quit();
    EXPECT_EQ(shell("xprop -root"), before);
}

// However the viewer ends, its status tells how, and the exit handlers of the process (here the
// test preload library's, registered before the toolkit's) run on every normal exit. However the
// window goes, shown or hidden, the viewer ends at once. Cutting its connection (xkill) is the X
// server's end as far as the viewer can tell: Xlib's message alone and status 1, as when the
// server dies; a fatal error of Xlib's or the toolkit's ends it with their message and status 1 too.
TEST_P(Desktop, EveryWayOutEndsTheViewerWithItsStatus)
{
    struct {
        std::string how;
        int status;
        std::string err; // what standard error says; nothing when empty
    } cases[] = {
        {"q", 0, ""},
        {"Escape", 0, ""},
        {"close", 0, ""},         // the manager's own close: WM_DELETE_WINDOW
        {"windowclose", 0, ""},   // XDestroyWindow by another client
        {"hide, destroy", 0, ""}, // hidden (minimised), then destroyed by another client
        {"iconic, close", 0, ""}, // started iconic, then closed by the manager
        {"X error", 1, "X Error of failed request:  BadPixmap"},
        {"toolkit error", 1, "illegal glutInit() reinitialization attempt"},
        {"xkill", 1, "lost"},     // XKillClient
    };
    const std::string exits = temp_folder() + "/roessler-exit-" + GetParam();
    for (const auto &t : cases) {
        bool iconic = t.how == "iconic, close";
        unlink(exits.c_str());
        unlink(log.c_str());
        EnvChanges env{{"ROESSLER_TEST_EXIT", exits.c_str()}};
        if (t.how == "X error")
            env["ROESSLER_TEST_FAIL"] = "x";
        else if (t.how == "toolkit error")
            env["ROESSLER_TEST_FAIL"] = "toolkit";
        Viewer v = start_fixed("5", {1}, log, env,
                               iconic ? std::vector<std::string>{"-iconic"}
                                      : std::vector<std::string>{});
        // A failing viewer ends by itself at its first pass, often before its window could be
        // looked for: only the others' windows are waited for.
        bool fails = env.count("ROESSLER_TEST_FAIL") > 0;
        std::string window;
        if (!fails) {
            for (int i = 0; i < 1200 && window.empty(); i++) {
                window = shell("xdotool search --classname '^roessler$' 2>/dev/null | head -n 1");
                pause_ms(50);
            }
            ASSERT_FALSE(window.empty()) << t.how;
            window.pop_back(); // the line break
            if (!iconic) {
                EXPECT_TRUE(await_passes(log, 1)) << t.how;
            }
            pause_ms(300); // the viewer at rest, or (iconic) waiting to be shown
        }
        if (t.how == "hide, destroy")
            wm.hide(window);
        v.window = window;
        auto t0 = Clock::now();
        if (t.how == "q" || t.how == "Escape")
            press(v, {t.how});
        else if (t.how == "close" || iconic)
            wm.close(window);
        else if (t.how == "xkill")
            shell("xkill -id " + window + " >/dev/null");
        else if (t.how == "windowclose" || t.how == "hide, destroy")
            shell("xdotool windowclose " + window);
        Ended e = wait_viewer(v);
        printf("%s, %s: status %d after %.0f ms\n", GetParam().c_str(), t.how.c_str(), e.status,
               std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        EXPECT_EQ(e.status, t.status) << t.how << ": -1 is still running after a minute";
        EXPECT_EQ(e.out.rfind("a=0.20 b=0.20 c= 5.00\n", 0), 0u) << t.how;
        if (t.err == "lost") {
            EXPECT_TRUE(says_connection_lost(e.err, getenv("DISPLAY"))) << t.how << ": " << e.err;
            EXPECT_EQ(e.err.find("MIT-SHM"), std::string::npos) << e.err;
        } else {
            EXPECT_TRUE(t.err.empty() ? e.err.empty() : e.err.find(t.err) != std::string::npos)
                << t.how << ": " << e.err;
        }
        std::ifstream ran(exits);
        std::string line;
        EXPECT_TRUE(std::getline(ran, line) && line == "exit handlers ran") << t.how;
    }
    unlink(exits.c_str());
}
