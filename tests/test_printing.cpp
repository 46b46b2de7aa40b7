// The page's own printf (src/web/printing.cpp) against this platform's C library: the program's
// formats, each double's rounding (ties to even from the exact binary value), and snprintf's cut.
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <unistd.h>

#include "web/printing.h"

// The text and length that print (the page's print_to_text, or the C library's vsnprintf, which
// it stands for) writes for one call, with a room of size bytes.
static std::string text_of(int (*print)(char *, size_t, const char *, va_list), size_t size,
                           const char *format, ...)
{
    std::string text(size + 1, '#');
    va_list args;
    va_start(args, format);
    int n = print(&text[0], size, format, args);
    va_end(args);
    return std::to_string(n) + ":" + text;
}

#define EXPECT_AS_LIBRARY(size, ...)                                                             \
    EXPECT_EQ(text_of(print_to_text, size, __VA_ARGS__), text_of(vsnprintf, size, __VA_ARGS__))   \
        << #__VA_ARGS__

TEST(PagePrinting, WritesTheProgramsFormatsAsTheCLibraryDoes)
{
    EXPECT_AS_LIBRARY(200, "a=%4.2f b=%4.2f c=%5.2f\n", 0.2, 0.2, 5.7);
    EXPECT_AS_LIBRARY(200, "a=%4.2f b=%4.2f c=%5.2f\n", 0.2, 0.2, 19.999);
    EXPECT_AS_LIBRARY(200, "a=%4.2f b=%4.2f c=%5.2f\n", 0.2, 0.2, 1.999);
    EXPECT_AS_LIBRARY(200, "roessler %s\n", "1.10.0");
    EXPECT_AS_LIBRARY(200, "c must be 2<c<20 !");
    EXPECT_AS_LIBRARY(200, "100%% of %s", "it");
    EXPECT_AS_LIBRARY(200, "%dx%d", 800, 600);
    EXPECT_AS_LIBRARY(200, "%d %d %d %d", INT_MIN, INT_MAX, 0, -1);
    EXPECT_AS_LIBRARY(200, "[%5d][%1d][%8s][%2s][%s]", -42, 1234, "ab", "abc", "");
    EXPECT_AS_LIBRARY(200, "%.0f %.1f %.3f %9.3f %1.2f", 2.5, 0.25, -0.0625, 3.14159, -0.001);
    EXPECT_AS_LIBRARY(200, "%4.2f %4.2f %.2f %.0f", -0.0, 0.0, 5e-324, 0.5);
    EXPECT_AS_LIBRARY(200, "%.3f %.0f", 4503599627370495.5, 4503599627370495.5);
}

// snprintf's length is the whole text's, and its room holds what fits with the end.
TEST(PagePrinting, CutsTheTextToItsRoomAsSnprintfDoes)
{
    for (size_t size : {0, 1, 2, 5, 9, 10, 11, 40})
        EXPECT_AS_LIBRARY(size, "%dx%d+%s", 1024, 768, "tail");
}

// Every tie of a binary fraction with up to nine bits after the point, at each precision: the
// digit before it goes to the even one; and the doubles next to each tie on both sides.
TEST(PagePrinting, RoundsTiesToEvenAndTheirNeighboursAway)
{
    for (int precision = 0; precision <= 3; precision++) {
        char format[16];
        snprintf(format, sizeof format, "%%.%df", precision);
        for (int k = 0; k < 20 * 512; k++) {
            double x = k / 512.0;
            for (double y : {x, std::nextafter(x, 0.0), std::nextafter(x, 32.0), -x})
                EXPECT_AS_LIBRARY(64, format, y);
        }
    }
}

// Doubles of every size below 2^52, at every width and precision.
TEST(PagePrinting, WritesRandomDoublesAsTheCLibraryDoes)
{
    std::mt19937_64 random(20270104);
    for (int i = 0; i < 40000; i++) {
        double x = std::ldexp((double)(random() >> 11), (int)(random() % 140) - 140);
        if (random() & 1)
            x = -x;
        char format[16];
        snprintf(format, sizeof format, "%%%d.%df", (int)(random() % 12), (int)(random() % 4));
        EXPECT_AS_LIBRARY(80, format, x);
    }
}

// A format that it does not write ends the program at once, never with another text.
TEST(PagePrintingDeathTest, EndsTheProgramOnAnyOtherFormat)
{
    for (const char *format : {"%f", "%.4f", "%x", "%ld", "%-4d", "%+d", "%.2s", "%g", "%"})
        EXPECT_DEATH_IF_SUPPORTED(text_of(print_to_text, 64, format, 1.0), "") << format;
    EXPECT_DEATH_IF_SUPPORTED(text_of(print_to_text, 64, "%.2f", 4503599627370496.0), "");
    EXPECT_DEATH_IF_SUPPORTED(text_of(print_to_text, 64, "%.2f", INFINITY), "");
}
