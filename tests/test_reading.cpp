// The page's own reading of c (src/web/reading.cpp) against this platform's C library: atof's
// double and scanf's word, for the texts a user types and for the hardest cases of rounding.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

#include "stdin_text.h"
#include "web/reading.h"

// The program accepts 1.999 ... 20.01; the reader is exact from 1 up to 32, and elsewhere on the
// same side of the accepted range as the C library.
static void expect_as_atof(const std::string &text)
{
    double want = atof(text.c_str()), got = read_number(text.c_str());
    if (want >= 1 && want < 32) {
        EXPECT_EQ(memcmp(&got, &want, sizeof got), 0)
            << "'" << text << "': " << std::hexfloat << got << ", the C library " << want;
    } else {
        bool accepted = want >= 1.999 && want <= 20.01;
        EXPECT_FALSE(got >= 1 && got < 32) << "'" << text << "': " << got << ", the C library " << want;
        EXPECT_EQ(got >= 1.999 && got <= 20.01, accepted) << "'" << text << "'";
        EXPECT_EQ(std::signbit(got), std::signbit(want)) << "'" << text << "'";
    }
}

TEST(PageReading, ReadsWhatAUserTypesAsTheCLibraryDoes)
{
    const std::string many = std::string(40, '0');
    for (const std::string &text : std::vector<std::string>{"5.7", "2", "20", "1.999", "1.998", "20.01", "20.02", "7abc", "abc", "", " \t5.7",
          "+5.7", "-5.7", "5,7", ".5e1", "5.", "5e", "5e+", "5e-1x", "1e1", "0x10", "0X1.8p2",
          "0x14.028f5c28f5c3p0", "0x.8p4", "0x", "0xg", "0x1p", "inf", "-inf", "infinity", "nan",
          "NaN", "-0", "0", "00000005.7000", "31.99999999999999999999", "32", "1", "0.99999",
          "0." + many + "57e41", "57" + many + "e-41", "5." + many + "e5", "1e400", "1e-400",
          "0x1p4000", "20.010000000000001", "20.0100000000000016", "1.99899999999999999",
          "1.9989999999999999", "0x1.fffffffffffff8p0", "0x1.0000000000000800000001p0",
          "0x1.00000000000008p0", "0x1.00000000000018p0", "4.5E+0", "9.999999999999999e0"})
        expect_as_atof(text);
}

// The exact decimal of d (which %.60f prints for numbers below 32), as its digits with the
// point taken out: sixty after it.
static std::string exact_digits(double d)
{
    char text[128];
    snprintf(text, sizeof text, "%.60f", d);
    std::string s = text;
    s.erase(s.find('.'), 1);
    return s;
}

// The midpoint of two doubles, written out exactly.
static std::string midpoint(double a, double b)
{
    std::string x = exact_digits(a), y = exact_digits(b);
    std::string sum(x.size() + 1, '0');
    int carry = 0;
    for (size_t i = x.size(); i-- > 0;) {
        int d = (x[i] - '0') + (y[i] - '0') + carry;
        sum[i + 1] = (char)('0' + d % 10);
        carry = d / 10;
    }
    sum[0] = (char)('0' + carry);
    std::string half;
    int rest = 0;
    for (char ch : sum + "0") { // one more place, for the half
        int d = rest * 10 + (ch - '0');
        half += (char)('0' + d / 2);
        rest = d % 2;
    }
    size_t whole = half.size() - 61;
    return half.substr(0, whole) + "." + half.substr(whole);
}

// Halfway between two doubles, a text rounds to the even one; a digit more either way decides.
TEST(PageReading, RoundsHalfwayAndNearlyHalfwayTextsAsTheCLibraryDoes)
{
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> spread(1, 32);
    for (int i = 0; i < 4000; i++) {
        double d = i < 2 ? (i ? 2.0 : 1.0) : spread(random);
        std::string mid = midpoint(d, std::nextafter(d, 64.0));
        std::string below = mid;
        size_t last = below.find_last_not_of('0');
        below.resize(last + 1);
        expect_as_atof(below);
        expect_as_atof(below + "000000000000000000000000000000000000000001");
        std::string less = below;
        less[last]--; // a digit below the midpoint, then nines
        expect_as_atof(less + "9999999999999999999999999999");
        char shortest[32];
        snprintf(shortest, sizeof shortest, "%.17g", d);
        expect_as_atof(shortest);
        snprintf(shortest, sizeof shortest, "%a", d);
        expect_as_atof(shortest);
    }
}

// Random numbers of every shape: digits, a point anywhere, an exponent, leading zeros.
TEST(PageReading, ReadsRandomNumbersOfEveryShapeAsTheCLibraryDoes)
{
    std::mt19937 random(11);
    auto pick = [&](int n) { return (int)(random() % (unsigned)n); };
    for (int i = 0; i < 20000; i++) {
        std::string text(pick(3), '0');
        int length = 1 + pick(30);
        for (int j = 0; j < length; j++)
            text += (char)('0' + pick(10));
        text.insert((size_t)pick((int)text.size() + 1), ".");
        if (pick(2))
            text += "e" + std::to_string(pick(40) - 20);
        expect_as_atof(text);
    }
}

// Runs read_word or scanf("%15s") on standard input read from text: the answer, the word, and
// what the next read gets.
struct WordRead {
    int answer;
    std::string word;
    int next;
};
static WordRead word_read(const std::string &text, bool ours)
{
    std::string path = stdin_from(text);
    char word[16] = "unchanged";
    WordRead r{};
    r.answer = ours ? read_word(15, word) : scanf("%15s", word);
    r.word = word;
    r.next = getchar();
    remove(path.c_str());
    return r;
}

TEST(PageReading, ReadsTheWordAsScanfDoes)
{
    const std::string long_word = "5." + std::string(36, '0') + "e5";
    for (const std::string &text : std::vector<std::string>{"5.7\n", "  5.7  and more\n", "\t\n 12 ", "", "   \n\t ",
                                   long_word, long_word.substr(0, 15), long_word.substr(0, 15) +
                                   " x", "abc", "x\n"}) {
        WordRead want = word_read(text, false), got = word_read(text, true);
        EXPECT_EQ(got.answer, want.answer) << "'" << text << "'";
        EXPECT_EQ(got.word, want.word) << "'" << text << "'";
        EXPECT_EQ(got.next, want.next) << "'" << text << "'";
    }
}
