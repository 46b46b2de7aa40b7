// The real viewer from the outside: what it prints, the window it opens, how it refuses.
#include <gtest/gtest.h>

#include "e2e.h"
#include "shell/window.h"

static const EnvChanges no_display = {{"DISPLAY", nullptr}};

TEST(ViewerStart, WithAnArgumentPrintsParametersOpensTheWindowAndPrintsHelp)
{
    Viewer v = start_viewer({"5"}, "7\n");
    ASSERT_TRUE(find_window(v)) << "no window";
    read_output(v, "R key to redraw.\n");
    EXPECT_EQ(v.out, "a=0.20 b=0.20 c= 5.00\nArrow keys to rotate.\nR key to redraw.\n")
        << "no prompt even though standard input holds a word";
    auto info = window_info(v.window);
    EXPECT_EQ(info["Width"], "800");
    EXPECT_EQ(info["Height"], "600");
    EXPECT_EQ(info["Absolute upper-left X"], "100");
    EXPECT_EQ(info["Absolute upper-left Y"], "100");
    EXPECT_NE(shell("xwininfo -id " + v.window).find(std::string("\"") + window_title + "\""),
              std::string::npos);
    EXPECT_EQ(shell("xprop -id " + v.window + " WM_CLASS"),
              "WM_CLASS(STRING) = \"roessler\", \"Roessler\"\n");
    press(v, {"q"});
    Ended e = wait_viewer(v);
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(e.err, "");
}

TEST(ViewerStart, WithoutAnArgumentPromptsAndReadsOneWord)
{
    struct {
        std::string input, line;
    } cases[] = {
        {"5.7\n", "a=0.20 b=0.20 c= 5.70\n"},
        {"  12.5 tail\n", "a=0.20 b=0.20 c=12.50\n"},
    };
    for (const auto &t : cases) {
        Viewer v = start_viewer({}, t.input);
        ASSERT_TRUE(find_window(v)) << t.input;
        read_output(v, "R key to redraw.\n");
        EXPECT_EQ(v.out, "Input parameter c (2<c<20): " + t.line +
                             "Arrow keys to rotate.\nR key to redraw.\n");
        press(v, {"q"});
        EXPECT_EQ(wait_viewer(v).status, 0);
    }
}

// Where the window must be: "WxH+X+Y" from what xwininfo says.
static std::string placement(const std::string &window)
{
    auto info = window_info(window);
    return info["Width"] + "x" + info["Height"] + "+" + info["Absolute upper-left X"] + "+" +
           info["Absolute upper-left Y"];
}

// The parts a geometry leaves out come from the 800 x 600 default at (100, 100); negative offsets
// count from the right and bottom edges with the window's real size.
TEST(ViewerStart, ToolkitGeometryOptionAfterTheParameterOverridesTheWindowDefaults)
{
    auto root = window_info("root");
    int sw = std::stoi(root["Width"]), sh = std::stoi(root["Height"]);
    struct {
        std::string geometry, want;
    } cases[] = {
        {"640x480+10+20", "640x480+10+20"},
        {"+0+0", "800x600+0+0"},
        {"+50+50", "800x600+50+50"},
        {"-0-0", "800x600+" + std::to_string(sw - 800) + "+" + std::to_string(sh - 600)},
        {"-10+20", "800x600+" + std::to_string(sw - 810) + "+20"},
        {"640x480", "640x480+100+100"},
        {"640", "640x600+100+100"},
        {"+-5+-5", "800x600+-5+-5"},
        {"16384x16384+0+0", "16384x16384+0+0"}, // the largest window
    };
    for (const auto &t : cases) {
        Viewer v = start_viewer({"5", "-geometry", t.geometry});
        ASSERT_TRUE(find_window(v)) << t.geometry;
        EXPECT_EQ(placement(v.window), t.want) << t.geometry;
        press(v, {"q"});
        Ended e = wait_viewer(v);
        EXPECT_EQ(e.status, 0) << t.geometry;
        EXPECT_EQ(e.err, "") << t.geometry;
    }
}

TEST(ViewerStart, RefusesAGeometryItCannotReadWithStatus1AndNoWindow)
{
    for (const char *geometry : {"abc", "16385x16384"}) {
        Ended e = run_viewer({"5", "-geometry", geometry}, "", no_display);
        EXPECT_EQ(e.out, "a=0.20 b=0.20 c= 5.00\n") << geometry;
        EXPECT_EQ(e.err, std::string("roessler: -geometry ") + geometry +
                             ": not a geometry WxH+X+Y with sizes 1 to 16384 and offsets up to "
                             "32767\n");
        EXPECT_EQ(e.status, 1) << geometry;
    }
}

// Every other toolkit option either opens the window or ends in the toolkit's own message with
// status 1; never in a signal. What the toolkit does not know is named in one line, and the
// window opens all the same.
TEST(ViewerStart, OtherToolkitOptionsGiveAWindowOrTheToolkitsMessage)
{
    const std::string display = getenv("DISPLAY");
    struct {
        std::vector<std::string> args;
        bool window;
        std::string err;
    } cases[] = {
        {{"5", "-display", display}, true, ""},
        {{"5", "-direct"}, true, ""},
        {{"5", "-iconic"}, true, ""},
        {{"5", "-gldebug"}, true, ""},
        {{"5", "-sync"}, true, ""},
        {{"5", "-geometery", "640x480"}, true,
         "roessler: ignoring unknown arguments: -geometery 640x480\n"},
        {{"5", "extra"}, true, "roessler: ignoring unknown argument: extra\n"},
        {{"5", "-iconic", "-x", "-geometry", "300x200"}, true,
         "roessler: ignoring unknown argument: -x\n"},
        {{"5", "-indirect"}, false, ""}, // Xvfb's GLX has no indirect contexts
        {{"5", "-display"}, false, ""},
        {{"5", "-geometry"}, false, ""},
    };
    for (const auto &t : cases) {
        const std::string what = t.args.back();
        Viewer v = start_viewer(t.args);
        if (t.window) {
            ASSERT_TRUE(find_window(v)) << what;
            press(v, {"q"});
            Ended e = wait_viewer(v);
            EXPECT_EQ(e.status, 0) << what;
            EXPECT_EQ(e.err, t.err) << what;
        } else {
            Ended e = wait_viewer(v);
            EXPECT_EQ(e.status, 1) << what;
            EXPECT_EQ(e.err.rfind("freeglut", 0), 0u) << what << ": " << e.err;
            EXPECT_EQ(e.out, "a=0.20 b=0.20 c= 5.00\n") << what;
        }
    }
}

// Indirect GLX, on a server that allows it, gives a context with no renderer: a window that stays
// black while every key seems to work. The viewer ends before its first pass, saying why. Some
// releases' Xvfb (Debian 13's) crashes as the first indirect GLX client connects, and now and
// then refuses it instead (BadValue), so that no such context can be had there: glxinfo tries
// first, and where it fails, or the server no longer answers after it (xdpyinfo, which waits for
// a dying server to be gone), the row says so.
TEST(ViewerStart, AContextWithoutARendererEndsWithItsMessageAndStatus1)
{
    XServer iglx("xvfb-iglx");
    ASSERT_GE(iglx.n, 0) << "Xvfb with +iglx did not start";
    const std::string display = iglx.display();
    int made = -1, answers = -1;
    shell("DISPLAY=" + display + " LIBGL_ALWAYS_INDIRECT=1 timeout 60 glxinfo -B >/dev/null 2>&1",
          &made);
    shell("DISPLAY=" + display + " timeout 60 xdpyinfo >/dev/null 2>&1", &answers);
    if (made != 0 || answers != 0)
        GTEST_SKIP() << "this Xvfb gave glxinfo no indirect GLX context (glxinfo's status " << made
                     << ", the server's answer after it " << answers
                     << "): the server, not the viewer, cannot give a context without a renderer "
                        "here";
    Ended e = run_viewer({"5"}, "", {{"DISPLAY", display.c_str()}, {"LIBGL_ALWAYS_INDIRECT", "1"}});
    EXPECT_EQ(e.status, 1);
    EXPECT_EQ(e.out, "a=0.20 b=0.20 c= 5.00\n");
    EXPECT_EQ(e.err, "roessler: the window's OpenGL context has no renderer (an empty GL_VERSION), "
                     "so nothing could be drawn; indirect GLX gives such a context\n");
}

// Without a display any attempt at a window fails loudly, so a clean refusal proves none was made.
TEST(ViewerStart, RefusesAParameterOutOfRangeWithStatus1AndNoWindow)
{
    const std::string prompt = "Input parameter c (2<c<20): ";
    struct {
        std::vector<std::string> args;
        std::string input, out;
    } cases[] = {
        {{"20.02"}, "5\n", ""}, // no prompt with an argument, whatever the input holds
        {{}, "abc\n", prompt},
        {{}, "", prompt}, // end of input before any word
    };
    for (const auto &t : cases) {
        std::string what = (t.args.empty() ? "prompt '" + t.input : "argument '" + t.args[0]) + "'";
        Ended e = run_viewer(t.args, t.input, no_display);
        EXPECT_EQ(e.out, t.out + "c must be 2<c<20 !") << what;
        EXPECT_EQ(e.err, "") << what;
        EXPECT_EQ(e.status, 1) << what;
    }
}

TEST(ViewerStart, HelpAndVersionAnswerWithStatus0AndNoWindowOrStatus1WhenNotWritten)
{
    struct {
        std::string arg, first_line;
    } cases[] = {
        {"--help", "Usage: roessler [c] [toolkit options]"},
        {"-h", "Usage: roessler [c] [toolkit options]"},
        {"--version", "roessler " ROESSLER_VERSION},
    };
    for (const auto &t : cases) {
        Ended e = run_viewer({t.arg, "5"}, "", no_display);
        EXPECT_EQ(e.out.substr(0, e.out.find('\n')), t.first_line) << t.arg;
        EXPECT_EQ(e.err, "") << t.arg;
        EXPECT_EQ(e.status, 0) << t.arg;
    }
    for (const char *arg : {"--help", "--version"}) {
        int status = -1;
        std::string err =
            shell(std::string(ROESSLER_BIN) + " " + arg + " 2>&1 >/dev/full", &status);
        EXPECT_EQ(err, "roessler: standard output: No space left on device\n") << arg;
        EXPECT_EQ(status, 1) << arg;
    }
    std::string usage = run_viewer({"--help"}, "", no_display).out;
    for (const char *part : {"1.999 to 20.01", "freeglut", "-geometry", "arrows", "r or R",
                             "Esc, q or Q", "--version", "man roessler"})
        EXPECT_NE(usage.find(part), std::string::npos) << part;
}

// An accepted value goes on to the toolkit, which then fails for want of a display. The range and
// the reading of numbers are the unit tests' part.
TEST(ViewerStart, AcceptsALeadingNumber)
{
    Ended e = run_viewer({"7abc"}, "", no_display);
    EXPECT_EQ(e.out, "a=0.20 b=0.20 c= 7.00\n");
    EXPECT_NE(e.err.find("failed to open display"), std::string::npos) << e.err;
}

TEST(ViewerStart, WithNoDisplayEndsWithTheToolkitsMessageAndAFailureStatus)
{
    for (const char *display : {(const char *)nullptr, ":99999"}) {
        Ended e = run_viewer({"5"}, "", {{"DISPLAY", display}});
        EXPECT_EQ(e.out, "a=0.20 b=0.20 c= 5.00\n");
        EXPECT_NE(e.err.find("freeglut"), std::string::npos) << e.err;
        EXPECT_NE(e.err.find("failed to open display"), std::string::npos) << e.err;
        EXPECT_NE(e.status, 0);
        EXPECT_GT(e.status, 0) << "ended by a signal";
    }
}

// On one pipe, as in a log, the parameter line is flushed before the toolkit can say anything.
TEST(ViewerStart, ParameterLineComesBeforeTheToolkitsMessageOnOnePipe)
{
    int status = -1;
    std::string both =
        shell(std::string("DISPLAY=:99999 ") + ROESSLER_BIN + " 5 </dev/null 2>&1", &status);
    EXPECT_EQ(both.rfind("a=0.20 b=0.20 c= 5.00\nfreeglut", 0), 0u) << both;
    EXPECT_NE(status, 0);
}
