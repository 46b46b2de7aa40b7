// roessler.exe, the Windows build, run under wine on the test X display as a Windows user meets
// it: what it prints, the window, the first picture for a fixed draw against the same prediction
// as on Linux, keys, and the ways out. roessler_fixed.exe is the test-only build with its draws
// fixed; WINEPREFIX names a prefix made ready beforehand (scripts/windows).
#include <gtest/gtest.h>

#include "e2e.h"
#include "shell/shell.h"

const ViewerKind viewer_kind = {{"wine", WINDOWS_BUILD "/roessler.exe"},
                                "--name '^Roessler attrractor - projected view$'",
                                {"wine", WINDOWS_BUILD "/roessler_fixed.exe"},
                                {}};

// The console's text as a Windows program writes it, with CR LF at each line's end, read with LF.
static std::string lines(std::string text)
{
    for (size_t at; (at = text.find("\r\n")) != std::string::npos;)
        text.erase(at, 1);
    return text;
}

// Wine's own complaints go to standard error too; the viewer's output is all on standard output.
TEST(Windows, AnswersVersionAndHelpAndRefusesABadC)
{
    struct {
        std::vector<std::string> args;
        std::string first_line;
        int status;
    } cases[] = {
        {{"--version"}, "roessler " ROESSLER_VERSION, 0},
        {{"--help"}, "Usage: roessler [c] [toolkit options]", 0},
        {{"30"}, "c must be 2<c<20 !", 1},
    };
    for (const auto &t : cases) {
        Ended e = run_viewer(t.args, "", {}, 60);
        std::string out = lines(e.out);
        EXPECT_EQ(out.substr(0, out.find('\n')), t.first_line) << t.args[0];
        EXPECT_EQ(e.status, t.status) << t.args[0];
    }
}

TEST(Windows, TakesCFromThePromptOpensAn800x600WindowAndQuitsOnQ)
{
    Viewer v = start_viewer({}, "5.7\n");
    ASSERT_TRUE(find_window(v, 60)) << "no window";
    read_output(v, "R key to redraw.", 10);
    EXPECT_EQ(lines(v.out),
              "Input parameter c (2<c<20): a=0.20 b=0.20 c= 5.70\nArrow keys to rotate.\n"
              "R key to redraw.\n");
    auto info = window_info(v.window);
    EXPECT_EQ(info["Width"] + "x" + info["Height"], "800x600");
    EXPECT_NE(shell("xwininfo -id " + v.window).find(std::string("\"") + window_title + "\""),
              std::string::npos);
    press(v, {"q"});
    EXPECT_EQ(wait_viewer(v, 30).status, 0);
}

TEST(Windows, DrawsThePredictedPicturesAndEndsOnAWindowManagersClose)
{
    Viewer v = start_fixed("5.7", {4321, 27000}, pass_log_path());
    ASSERT_TRUE(find_window(v, 60)) << "no window";
    Image want = predict(5.7, {4321}, 30, 30);
    EXPECT_EQ(picture_diff(await_picture(v.window, want, 30), want), "");
    press(v, {"Left", "Left", "Left", "Down", "Down"});
    want = predict(5.7, {4321}, 32, 33);
    EXPECT_EQ(picture_diff(await_picture(v.window, want), want), "");
    press(v, {"r"});
    want = predict(5.7, {4321, 27000}, 32, 33);
    EXPECT_EQ(picture_diff(await_picture(v.window, want), want), "");
    close_window(v.window);
    EXPECT_EQ(wait_viewer(v, 30).status, 0);
}
