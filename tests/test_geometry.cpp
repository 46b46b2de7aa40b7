// The -geometry option, completed with the frame's size before the toolkit reads it.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "shell/geometry.h"

TEST(Geometry, FillsTheWidthAndHeightItLeavesOutFromTheFrame)
{
    struct {
        const char *text, *whole;
    } cases[] = {
        {"640x480+10+20", "640x480+10+20"},
        {"+0+0", "800x600+0+0"},
        {"+50+50", "800x600+50+50"},
        {"-0-0", "800x600-0-0"},
        {"-10+20", "800x600-10+20"},
        {"640x480", "640x480"},
        {"640", "640x600"},
        {"x480", "800x480"},
        {"640+5-5", "640x600+5-5"},
        {"=300X200", "300x200"},
        {"+10", "800x600+10"},          // an x offset alone, as X allows
        {"+-5+-5", "800x600+-5+-5"},    // an offset may carry its own sign
        {"--5-+5", "800x600--5-5"},     // from the far edge, negated: X reads 5 and -5 back
        {"16384x16384", "16384x16384"}, // the largest window
        {"1x1-32767+32767", "1x1-32767+32767"},
    };
    for (const auto &t : cases) {
        char out[geometry_len] = "unchanged";
        int ok = -1;
        complete_geometry(t.text, out, &ok);
        EXPECT_EQ(ok, 1) << "'" << t.text << "'";
        EXPECT_STREQ(out, t.whole) << "'" << t.text << "'";
    }
}

// What X reads as no geometry, and what the program refuses on purpose: a size of 0 (X reads a
// sign alone as 0) or beyond the largest window, an offset beyond X's 16 bits.
TEST(Geometry, RefusesWhatIsNoGeometryAndSizesOrOffsetsOutOfRange)
{
    for (const char *text : {"",
                             "=",
                             "abc",
                             "640x",
                             "x",
                             "X480",
                             "640x480junk",
                             "640 x 480",
                             "-geometry",
                             "+5+",
                             "0x480",
                             "640x0",
                             "x+",
                             "x-5",
                             "16385x600",
                             "600x16385",
                             "32767x32767",
                             "99999999999999999999x1",
                             "640x480+1+32768",
                             "-32768+0"}) {
        char out[geometry_len] = "unchanged";
        int ok = -1;
        complete_geometry(text, out, &ok);
        EXPECT_EQ(ok, 0) << "'" << text << "'";
        EXPECT_STREQ(out, "") << "'" << text << "'";
    }
}

// argv as main gets it; the strings live in the vector.
struct Args {
    std::vector<std::string> text;
    std::vector<char *> argv;
    explicit Args(std::vector<std::string> t) : text(std::move(t))
    {
        for (auto &s : text)
            argv.push_back(&s[0]);
        argv.push_back(nullptr);
    }
    int argc() const
    {
        return (int)text.size();
    }
};

TEST(Geometry, CompletesEveryGeometryOptionAfterTheParameterAndNothingElse)
{
    Args a(
        {"roessler", "5.7", "-display", ":0", "-geometry", "+1+2", "-iconic", "-geometry", "-0-0"});
    int ok = -1;
    fill_geometry(a.argc(), a.argv.data(), &ok);
    EXPECT_EQ(ok, 1);
    EXPECT_STREQ(a.argv[3], ":0");
    EXPECT_STREQ(a.argv[6], "-iconic");
    EXPECT_STREQ(a.argv[8], "800x600-0-0") << "the last geometry is the one the toolkit uses";
    EXPECT_EQ(a.argv[5], a.argv[8]);

    Args missing({"roessler", "5.7", "-geometry"}); // the toolkit refuses it with its own message
    fill_geometry(missing.argc(), missing.argv.data(), &ok);
    EXPECT_EQ(ok, 1);
    EXPECT_STREQ(missing.argv[2], "-geometry");
}

TEST(Geometry, RefusesABadGeometryWithAMessage)
{
    Args a({"roessler", "5.7", "-geometry", "big"});
    int ok = -1;
    testing::internal::CaptureStderr();
    fill_geometry(a.argc(), a.argv.data(), &ok);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "roessler: -geometry big: not a geometry WxH+X+Y with sizes 1 to 16384 and offsets "
              "up to 32767\n");
    EXPECT_EQ(ok, 0);
}
