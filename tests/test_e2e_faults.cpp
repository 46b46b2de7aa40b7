// The real viewer under storms of keys and under faults from outside: a resize beyond the largest
// window, the X server dying. The window's ends, under each window manager, are the desktop's.
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "e2e.h"

// Waits until no pass has been drawn for quiet_ms; returns the count then.
static int settle(const std::string &log, int quiet_ms = 700)
{
    int n = passes_drawn(log);
    for (int i = 0; i < 60; i++) {
        pause_ms(quiet_ms);
        int m = passes_drawn(log);
        if (m == n)
            return n;
        n = m;
    }
    return n;
}

static std::string contents(const std::string &path)
{
    std::ostringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

// Whether the path holds a socket that nothing listens on: what a dead server leaves behind.
static bool dead_socket(const std::string &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    int s = socket(AF_UNIX, SOCK_STREAM, 0);
    bool dead = connect(s, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 &&
                errno == ECONNREFUSED;
    close(s);
    return dead;
}

// The view the keys must leave: one degree a press within 0 ... 90 and -360 ... 360.
struct View {
    int theta = 30, phi = 30;
    void key(const std::string &k)
    {
        if (k == "Left")
            phi = std::min(phi + 1, 360);
        else if (k == "Right")
            phi = std::max(phi - 1, -360);
        else if (k == "Down")
            theta = std::min(theta + 1, 90);
        else if (k == "Up")
            theta = std::max(theta - 1, 0);
    }
};

// Three storms alike, each of five thousand keys and held arrows. The first lets the driver's
// buffers grow to what varied views need; the third must then take no more memory than the
// second, within 4 MiB: ten times what noise has shown, and less than a leak of 5 KiB a pass
// (some 800 passes a storm) or of 1 KiB a key would add.
TEST(KeyStorm, StormsOfKeysLeaveTheViewerAliveWithThePredictedPictureAndNoGrowth)
{
    std::string log = pass_log_path();
    Viewer v = start_fixed("5.7", {100, 200}, log);
    ASSERT_TRUE(find_window(v));
    ASSERT_TRUE(await_passes(log, 1));
    View want;
    std::mt19937 gen(5000);
    const std::vector<std::string> arrows{"Left", "Right", "Up", "Down"};
    const std::vector<std::string> others{"x", "F1", "space", "Home", "1", "Page_Down", "Tab"};
    auto burst = [&](int n) {
        std::vector<std::string> keys;
        for (int i = 0; i < n; i++) {
            unsigned roll = gen() % 100;
            const std::string &k = roll < 2    ? (roll ? "r" : "R")
                                   : roll < 12 ? others[gen() % others.size()]
                                               : arrows[gen() % arrows.size()];
            keys.push_back(k);
            want.key(k);
        }
        press(v, keys, 1);
    };
    // Resident memory once the storm has passed.
    auto storm = [&] {
        for (int i = 0; i < 20; i++)
            burst(250);
        // Held arrows: with a fast key repeat, held long enough to reach the limits whatever the
        // count of repeats, which depends on timing.
        set_key_repeat(100, 5);
        for (const char *k : {"Down", "Left"}) {
            shell(std::string("xdotool windowfocus --sync ") + v.window + " keydown " + k +
                  " sleep 4.5 keyup " + k);
            for (int i = 0; i < 800; i++)
                want.key(k);
        }
        set_key_repeat(660, 40);
        settle(log);
        return status_kib(v.pid, "VmRSS:");
    };
    storm();
    long second = storm();
    int passes = passes_drawn(log);
    long third = storm();
    passes = passes_drawn(log) - passes;
    ASSERT_EQ(waitpid(v.pid, nullptr, WNOHANG), 0) << "the viewer died";
    Image picture = predict(5.7, {100, 200}, want.theta, want.phi);
    EXPECT_EQ(picture_diff(await_picture(v.window, picture), picture), "");
    printf("resident memory after the second storm %ld KiB, after the third (%d passes) %+ld KiB\n",
           second, passes, third - second);
#ifndef __SANITIZE_ADDRESS__ // ASan's quarantine keeps freed memory resident by design
    EXPECT_LT(third - second, 4096) << "resident memory grew by " << third - second << " KiB";
#endif

    int before = passes_drawn(log); // still answers
    press(v, {"Up"});
    EXPECT_TRUE(await_passes(log, before + 1));
    EXPECT_EQ(picture_diff(await_picture(v.window, predict(5.7, {200}, 89, 360)),
                           predict(5.7, {200}, 89, 360)),
              "");
    press(v, {"q"});
    EXPECT_EQ(wait_viewer(v).status, 0);
    unlink(log.c_str());
}

// The driver's buffers stay with the process between passes (the viewer's first act tells glibc's
// malloc to keep them): a pass after the first few faults in a handful of pages, where glibc's
// defaults give thousands (some 7,000 a pass at c = 5 with Mesa's llvmpipe).
TEST(Memory, APassAfterTheFirstFewFaultsInAlmostNothing)
{
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "ASan's allocator is not glibc's";
#endif
    std::string log = pass_log_path();
    Viewer v = start_fixed("5", {100}, log);
    ASSERT_TRUE(find_window(v));
    ASSERT_TRUE(await_passes(log, 1));
    // Each key after the pass of the one before, so that each makes a pass of its own.
    for (int i = 0; i < 12; i++) {
        press(v, {i % 2 ? "Left" : "Right"});
        ASSERT_TRUE(await_passes(log, i + 2));
    }
    std::vector<long> faults = logged_passes(log);
    std::vector<long> per_pass;
    for (size_t i = faults.size() - 6; i < faults.size(); i++)
        per_pass.push_back(faults[i] - faults[i - 1]);
    std::sort(per_pass.begin(), per_pass.end());
    EXPECT_LT(per_pass[per_pass.size() / 2], 500)
        << "minor faults in the last six passes: " << testing::PrintToString(per_pass);
    press(v, {"q"});
    EXPECT_EQ(wait_viewer(v).status, 0);
    unlink(log.c_str());
}

// A window manager may make the window larger than the renderer can draw; the viewer asks it back
// to the largest it can and goes on.
TEST(Faults, AResizeBeyondTheLargestWindowIsAskedBackAndSurvived)
{
    Viewer v = start_viewer({"5"});
    ASSERT_TRUE(find_window(v));
    shell("xdotool windowsize " + v.window + " 32767 32767");
    std::string size;
    for (int i = 0; i < 1200 && size != "16384x16384"; i++) {
        pause_ms(50);
        auto info = window_info(v.window);
        size = info["Width"] + "x" + info["Height"];
    }
    EXPECT_EQ(size, "16384x16384");
    press(v, {"Left"});
    press(v, {"q"});
    // Letting go of a 16384 x 16384 buffer takes the driver seconds, many on a busy machine.
    EXPECT_EQ(wait_viewer(v, 300).status, 0);
}

TEST(Faults, TheXServerDyingEndsTheViewerWithinSecondsWithAFailureStatus)
{
    XServer x;
    ASSERT_GE(x.n, 0) << "Xvfb did not start";
    std::string display = x.display();
    Viewer v = start_viewer({"5"}, "", {{"DISPLAY", display.c_str()}});
    bool shown = false;
    for (int i = 0; i < 1200 && !shown; i++) {
        shown = shell("DISPLAY=" + display +
                      " xdotool search --onlyvisible --classname '^roessler$' 2>/dev/null") != "";
        pause_ms(50);
    }
    ASSERT_TRUE(shown);
    pause_ms(300);
    // Another test's server may take the number as soon as it is free: what must be gone is this
    // server's lock, if it made one (the one naming its process), and a socket that no server
    // answers.
    std::string lock = contents(x.lock());
    x.kill_hard();
    Ended e = wait_viewer(v);
    EXPECT_GT(e.status, 0) << "still running after a minute, or killed by a signal";
    EXPECT_TRUE(says_connection_lost(e.err, display)) << e.err;
    EXPECT_EQ(e.err.find("MIT-SHM"), std::string::npos) << e.err;
    EXPECT_TRUE(lock.empty() || contents(x.lock()) != lock) << "lock file left behind";
    EXPECT_FALSE(dead_socket(x.socket())) << "socket left behind";
}
