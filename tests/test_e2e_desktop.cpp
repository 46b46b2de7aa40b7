// The real viewer under the window managers its users have: none, a stacking one (openbox) and a
// tiling one (i3), each a column of the same rows. Both managers resize the window as it opens:
// openbox through a rule that maximises windows of class Roessler, i3 by tiling every new window
// (its rule for the class gives it a thin border).
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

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
// the root window when they end, and freeglut fails on a window that no longer exists: it goes.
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
        for (int i = 0; i < 200; i++) {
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
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            shell("xprop -root -remove _NET_SUPPORTING_WM_CHECK");
        }
        if (!dir.empty())
            shell("rm -rf '" + dir + "'");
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
        for (int i = 0; i < 100 && window_info(window)["Map State"] == "IsViewable"; i++)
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

// The class and the icon are on the window before the manager first sees it, so that a rule keyed
// on the class applies: openbox maximises the window, i3 gives it a border of 3 pixels in place
// of its usual 2 and a title.
TEST_P(Desktop, TheWindowHasItsClassAndIconFromItsFirstMap)
{
    start("5", {1});
    std::string props = shell("xprop -id " + v.window + " WM_CLASS _NET_WM_ICON");
    EXPECT_NE(props.find("WM_CLASS(STRING) = \"roessler\", \"Roessler\""), std::string::npos);
    for (const char *size : {"Icon (16 x 16)", "Icon (32 x 32)", "Icon (48 x 48)"})
        EXPECT_NE(props.find(size), std::string::npos) << size;

    auto screen = window_info("root"), window = window_info(v.window);
    int width = std::stoi(screen["Width"]), height = std::stoi(screen["Height"]);
    std::string size = window["Width"] + "x" + window["Height"];
    if (GetParam() == "none")
        EXPECT_EQ(size, "800x600");
    else if (GetParam() == "openbox")
        EXPECT_EQ(window["Width"], std::to_string(width)) << size << ": not maximised";
    else
        EXPECT_EQ(size, std::to_string(width - 6) + "x" + std::to_string(height - 6));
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
        std::string window;
        for (int i = 0; i < 200 && window.empty(); i++) {
            window = shell("xdotool search --classname '^roessler$' 2>/dev/null | head -n 1");
            pause_ms(50);
        }
        ASSERT_FALSE(window.empty()) << t.how;
        window.pop_back(); // the line break
        if (!iconic) {
            EXPECT_TRUE(await_passes(log, 1)) << t.how;
        }
        pause_ms(300); // the viewer at rest, or (iconic) waiting to be shown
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
        Ended e = wait_viewer(v, 60);
        printf("%s, %s: status %d after %.0f ms\n", GetParam().c_str(), t.how.c_str(), e.status,
               std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        EXPECT_EQ(e.status, t.status) << t.how << ": -1 is still running after 60 s";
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
