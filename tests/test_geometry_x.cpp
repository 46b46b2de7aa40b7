// The program's geometry reader against X's own, XParseGeometry from Xlib: the same mask and the
// same values for every text. Numbers of more than nine digits are left out: X's reading of them
// overflows an int, and the program refuses them anyway.
#include <gtest/gtest.h>
#include <random>
#include <string>
// After GoogleTest, whose names Xlib's macros (None, Bool) would otherwise replace.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "shell/geometry.h"

// "" when both read text alike, else how they differ.
static std::string compare_with_x(const std::string &text)
{
    int xx = -7, xy = -7, mask = -1, x = -7, y = -7, w = -7, h = -7;
    unsigned xw = 7, xh = 7;
    int xmask = XParseGeometry(text.c_str(), &xx, &xy, &xw, &xh);
    parse_geometry(text.c_str(), &mask, &x, &y, &w, &h);
    char got[160];
    snprintf(got, sizeof got, "mask %#x x %d y %d w %u h %u", mask, mask & XValue ? x : 0,
             mask & YValue ? y : 0, mask & WidthValue ? (unsigned)w : 0u,
             mask & HeightValue ? (unsigned)h : 0u);
    char want[160];
    snprintf(want, sizeof want, "mask %#x x %d y %d w %u h %u", xmask, xmask & XValue ? xx : 0,
             xmask & YValue ? xy : 0, xmask & WidthValue ? xw : 0u, xmask & HeightValue ? xh : 0u);
    return std::string(got) == want ? "" : "'" + text + "': " + got + ", X: " + want;
}

TEST(GeometryAsX, ReadsEveryListedTextAsXParseGeometryDoes)
{
    for (const char *text : {"",
                             "=",
                             "640x480+10+20",
                             "=640x480-10-20",
                             "640X480",
                             "640",
                             "x480",
                             "X480",
                             "+10",
                             "-10",
                             "+10+20",
                             "+10-20",
                             "-0-0",
                             "+-5+-5",
                             "--5--5",
                             "++5++5",
                             "+-",
                             "x+",
                             "x-5",
                             "640x",
                             "x",
                             "640x480+",
                             "640x480+5+",
                             "+5x",
                             "640x480junk",
                             " 640",
                             "640 ",
                             "abc",
                             "==640",
                             "0x0",
                             "-x",
                             "x480+1",
                             "123456789x987654321-123456789+987654321"})
        EXPECT_EQ(compare_with_x(text), "");
}

// Texts drawn from the characters a geometry is made of, nine at the most.
TEST(GeometryAsX, ReadsTwoHundredThousandRandomTextsAsXParseGeometryDoes)
{
    const std::string alphabet = "=xX+-0123456789 q";
    std::mt19937 gen(1987);
    int differ = 0;
    for (int i = 0; i < 200000 && differ < 5; i++) {
        std::string text(gen() % 10, ' ');
        for (char &c : text)
            c = alphabet[gen() % alphabet.size()];
        std::string d = compare_with_x(text);
        EXPECT_EQ(d, "");
        differ += !d.empty();
    }
}
