// The page's reading of c. The program reads c with atof and the prompt's word with scanf, and
// behind both the C library keeps its general number reader (a scanner in long double, whose
// arithmetic WebAssembly does in software): the largest part of the C library in the page's
// WebAssembly, for a number that is accepted only from 1.999 to 20.01. The link wraps both calls
// (-Wl,--wrap=atof and -Wl,--wrap=scanf, window.cpp) into these, which give the C library's
// answers; the unit suite compares them with the C library's on every platform where they are
// built.
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "reading.h"

static bool is_space(int ch)
{
    return ch == ' ' || (ch >= '\t' && ch <= '\r');
}

static int hex_value(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if ((ch | 32) >= 'a' && (ch | 32) <= 'f')
        return (ch | 32) - 'a' + 10;
    return -1;
}

// Whether text starts with word, in either case.
static bool starts_with(const char *text, const char *word)
{
    for (; *word; text++, word++)
        if ((*text | 32) != *word)
            return false;
    return true;
}

// An exponent's digits after text (e or p and an optional sign first), or 0 where none follow,
// as the C library leaves such a letter unread. Beyond a million it stops growing: the value is
// then out of every range this reader is exact in, whichever the sign.
static long exponent(const char *text)
{
    int sign = 1;
    if (*text == '+' || *text == '-')
        sign = *text++ == '-' ? -1 : 1;
    long e = 0;
    for (; *text >= '0' && *text <= '9'; text++)
        if (e < 1000000)
            e = e * 10 + (*text - '0');
    return sign * e;
}

// m (54 bits, the top one in bit 53) times 2^(e - 53), rounded to 53 bits, half to even, with
// sticky telling that something nonzero lay beyond m's last bit. Exact: the halved m times a
// power of two.
static double round_54(uint64_t m, int e, bool sticky)
{
    uint64_t kept = m >> 1;
    if ((m & 1) && (sticky || (kept & 1)))
        kept++;
    return (double)kept / (double)(uint64_t(1) << (52 - e));
}

// The decimal digits of a number as 0.d1 d2 ... times 10^point; of those beyond the digits
// kept, only whether any was nonzero.
const int digits_kept = 768;
static char digits[digits_kept];

// Where 1 <= v < 32 does not hold: near the C library's value, on the same side of the range
// the program accepts, from the first 17 digits.
static double near(int n, long point)
{
    double v = 0;
    int used = n < 17 ? n : 17;
    for (int i = 0; i < used; i++)
        v = v * 10 + digits[i];
    for (long shift = point - used; shift > 0 && v < 1e300; shift--)
        v *= 10;
    for (long shift = point - used; shift < 0 && v > 1e-300; shift++)
        v /= 10;
    return v;
}

static double decimal(const char *p)
{
    int n = 0;
    long point = 0;
    bool any = false, sticky = false;
    // Keeps a digit; false for a leading zero, which is not one.
    auto take = [&](char ch) {
        if (n == 0 && ch == '0')
            return false;
        if (n < digits_kept)
            digits[n++] = (char)(ch - '0');
        else
            sticky |= ch != '0';
        return true;
    };
    for (; *p >= '0' && *p <= '9'; p++, any = true)
        point += take(*p);
    if (*p == '.')
        for (p++; *p >= '0' && *p <= '9'; p++, any = true)
            point -= !take(*p);
    if (!any || n == 0)
        return 0;
    if ((*p | 32) == 'e')
        point += exponent(p + 1);

    // 1 <= v < 32 only with one or two digits before the point, and those below 32.
    int whole = 0;
    for (long i = 0; i < point && i < 3; i++)
        whole = whole * 10 + (i < n ? digits[i] : 0);
    if (point < 1 || point > 2 || whole >= 32)
        return near(n, point);

    // The fraction's bits, each the carry of a doubling of its digits: 2^e <= whole, and 54
    // bits in all.
    int e = 0;
    while ((2 << e) <= whole)
        e++;
    uint64_t m = (uint64_t)whole;
    for (int bit = 0; bit < 53 - e; bit++) {
        int carry = 0;
        for (int i = n - 1; i >= point; i--) {
            int d = digits[i] * 2 + carry;
            carry = d >= 10;
            digits[i] = (char)(d - 10 * carry);
        }
        m = m * 2 + (uint64_t)carry;
    }
    for (int i = (int)point; i < n; i++)
        sticky |= digits[i] != 0;
    return round_54(m, e, sticky);
}

// The hexadecimal digits of a number as m times 2^e; of those beyond the 60 bits kept, only
// whether any was nonzero.
static double hexadecimal(const char *p)
{
    uint64_t m = 0;
    long e = 0;
    bool sticky = false;
    for (; hex_value(*p) >= 0; p++) {
        if (m >> 56) {
            sticky |= hex_value(*p) != 0;
            e += 4;
        } else {
            m = m * 16 + (uint64_t)hex_value(*p);
        }
    }
    if (*p == '.') {
        for (p++; hex_value(*p) >= 0; p++) {
            if (m >> 56) {
                sticky |= hex_value(*p) != 0;
            } else {
                m = m * 16 + (uint64_t)hex_value(*p);
                e -= 4;
            }
        }
    }
    if ((*p | 32) == 'p')
        e += exponent(p + 1);
    if (m == 0)
        return 0;

    int top = 63;
    while (!(m >> top))
        top--;
    long lead = top + e; // 2^lead <= v < 2^(lead + 1)
    if (lead < 0 || lead > 4)
        return std::ldexp((double)m, (int)(e < -4000 ? -4000 : e > 4000 ? 4000 : e));
    if (top > 53) { // m to 54 bits, its top one in bit 53
        sticky |= (m & ((uint64_t(1) << (top - 53)) - 1)) != 0;
        m >>= top - 53;
    } else {
        m <<= 53 - top;
    }
    return round_54(m, (int)lead, sticky);
}

double read_number(const char *text)
{
    const char *p = text;
    while (is_space(*p))
        p++;
    double sign = 1;
    if (*p == '+' || *p == '-')
        sign = *p++ == '-' ? -1 : 1;
    if (starts_with(p, "inf"))
        return sign * INFINITY;
    if (starts_with(p, "nan"))
        return NAN;
    bool hex = p[0] == '0' && (p[1] | 32) == 'x' &&
               (hex_value(p[2]) >= 0 || (p[2] == '.' && hex_value(p[3]) >= 0));
    return sign * (hex ? hexadecimal(p + 2) : decimal(p));
}

int read_word(int width, char *word)
{
    int ch;
    do
        ch = getchar();
    while (is_space(ch));
    int n = 0;
    while (ch != EOF && !is_space(ch)) {
        word[n++] = (char)ch;
        if (n == width)
            break; // what follows stays unread
        ch = getchar();
    }
    if (n == 0)
        return EOF;
    if (n < width && ch != EOF)
        (void)ungetc(ch, stdin); // the white space after the word, for the next read
    word[n] = '\0';
    return 1;
}
