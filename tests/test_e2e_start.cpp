// The real viewer from the outside: what it prints, the window it opens, how it refuses.
#include <gtest/gtest.h>

#include "e2e.h"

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
    EXPECT_NE(shell("xwininfo -id " + v.window).find(std::string("\"") + viewer_title + "\""),
              std::string::npos);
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
        {"5." + std::string(36, '0') + "e5\n", "a=0.20 b=0.20 c= 5.00\n"}, // cut to 15 chars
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

TEST(ViewerStart, ToolkitGeometryOptionAfterTheParameterOverridesTheWindowDefaults)
{
    Viewer v = start_viewer({"5", "-geometry", "640x480+10+20"});
    ASSERT_TRUE(find_window(v));
    auto info = window_info(v.window);
    EXPECT_EQ(info["Width"], "640");
    EXPECT_EQ(info["Height"], "480");
    EXPECT_EQ(info["Absolute upper-left X"], "10");
    EXPECT_EQ(info["Absolute upper-left Y"], "20");
    press(v, {"q"});
    EXPECT_EQ(wait_viewer(v).status, 0);
}

// Without a display any attempt at a window fails loudly, so a clean refusal proves none was made.
TEST(ViewerStart, RefusesAParameterOutOfRangeWithStatus1AndNoWindow)
{
    const std::string prompt = "Input parameter c (2<c<20): ";
    struct {
        std::vector<std::string> args;
        std::string input, out;
    } cases[] = {
        {{"1.998"}, "", ""},
        {{"20.02"}, "", ""},
        {{"30"}, "", ""},
        {{"-5"}, "", ""},
        {{"abc"}, "", ""},
        {{""}, "5\n", ""},
        {{"nan"}, "", ""},
        {{"inf"}, "", ""},
        {{"5." + std::string(36, '0') + "e5"}, "", ""}, // an argument is not cut: 500000
        {{}, "abc\n", prompt},
        {{}, "nan\n", prompt},
        {{}, "", prompt},       // end of input before any word
        {{}, "  \n\n", prompt}, // only white space, then the end
    };
    for (const auto &t : cases) {
        std::string what = (t.args.empty() ? "prompt '" + t.input : "argument '" + t.args[0]) + "'";
        Ended e = run_viewer(t.args, t.input, no_display);
        EXPECT_EQ(e.out, t.out + "c must be 2<c<20 !") << what;
        EXPECT_EQ(e.err, "") << what;
        EXPECT_EQ(e.status, 1) << what;
    }
}

// Accepted values go on to the toolkit, which then fails for want of a display.
TEST(ViewerStart, AcceptsTheRangeEndsAndALeadingNumber)
{
    struct {
        std::string arg, line;
    } cases[] = {
        {"1.999", "a=0.20 b=0.20 c= 2.00\n"}, {"2", "a=0.20 b=0.20 c= 2.00\n"},
        {"20", "a=0.20 b=0.20 c=20.00\n"},    {"20.01", "a=0.20 b=0.20 c=20.01\n"},
        {"7abc", "a=0.20 b=0.20 c= 7.00\n"},
    };
    for (const auto &t : cases) {
        Ended e = run_viewer({t.arg}, "", no_display);
        EXPECT_EQ(e.out, t.line) << t.arg;
        EXPECT_NE(e.err.find("failed to open display"), std::string::npos) << t.arg;
    }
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
