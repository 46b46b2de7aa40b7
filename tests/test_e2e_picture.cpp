// The real viewer's window, pixel for pixel, against the picture that the program's own drawing
// code predicts through the recording double for the same trajectory and view.
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

#include "e2e.h"

class Picture : public testing::Test
{
  protected:
    std::string log = pass_log_path();
    Viewer v;

    void start(const std::string &c, const std::vector<int> &draws)
    {
        v = start_fixed(c, draws, log);
        ASSERT_TRUE(find_window(v)) << "no window";
    }
    bool passes(int n)
    {
        return await_passes(log, n);
    }
    void expect_picture(const Image &want)
    {
        EXPECT_EQ(picture_diff(await_picture(v.window, want), want), "");
    }
    void TearDown() override
    {
        if (v.pid > 0) {
            press(v, {"q"});
            EXPECT_EQ(wait_viewer(v).status, 0);
        }
        unlink(log.c_str());
    }
};

TEST_F(Picture, KeysWithNoActionDrawNoNewPass)
{
    start("5", {1});
    ASSERT_TRUE(passes(1));
    expect_picture(predict(5, {1}, 30, 30));
    int before = passes_drawn(log);
    press(v, {"x", "F1", "space", "Home", "Return", "1", "Page_Up"});
    press(v, {"Left"}); // the one key that draws, to know that the others have been handled
    ASSERT_TRUE(passes(before + 1));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(passes_drawn(log), before + 1);
}

TEST_F(Picture, AResizedWindowKeepsEveryPixelInPlaceWithBlackBeyond)
{
    start("5.7", {777});
    ASSERT_TRUE(passes(1));
    shell("xdotool windowsize " + v.window + " 1000 800");
    Image want = predict(5.7, {777}, 30, 30, 1000, 800);
    expect_picture(want);
    shell("xdotool windowsize " + v.window + " 500 400");
    expect_picture(predict(5.7, {777}, 30, 30, 500, 400));
}

TEST(Quit, EscQAndShiftQEndTheViewerWithStatus0)
{
    for (const char *key : {"q", "Q", "Escape"}) {
        Viewer v = start_viewer({"5"});
        ASSERT_TRUE(find_window(v));
        press(v, {key});
        Ended e = wait_viewer(v);
        EXPECT_EQ(e.status, 0) << key;
        EXPECT_EQ(e.out, "a=0.20 b=0.20 c= 5.00\nArrow keys to rotate.\nR key to redraw.\n");
    }
}
