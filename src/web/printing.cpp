// The page's printf. The program writes a few fixed formats, and a double only as %4.2f and %5.2f
// (a, b and c); behind printf the C library keeps its general formatter, whose doubles go through
// long double, whose arithmetic WebAssembly does in software: a fifth of the C library in the
// page's WebAssembly. The link wraps printf, fprintf and snprintf (window.cpp) into this, which
// writes the C library's text: a double's digits rounded from its exact binary value, a tie to
// the even digit. The unit suite compares it with the C library on every platform where it is
// built.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "printing.h"

// A conversion's text, right-aligned in width.
static int put_padded(void (*put)(char, void *), void *to, const char *text, int length, int width)
{
    int written = 0;
    for (; written < width - length; written++)
        put(' ', to);
    for (int i = 0; i < length; i++)
        put(text[i], to);
    return written + length;
}

// The decimal digits of n, at least min_digits of them, ending at end; returns their start.
static char *put_digits(char *end, uint64_t n, int min_digits)
{
    for (int i = 0; n || i < min_digits; i++, n /= 10)
        *--end = (char)('0' + n % 10);
    return end;
}

// x * 10^precision, rounded to the nearest integer, a tie to the even one, from x's exact binary
// value below 2^52: its significand times 10^precision is below 2^63 (precision at most 3), then
// shifted.
static uint64_t scaled(double x, int precision)
{
    uint64_t bits;
    memcpy(&bits, &x, sizeof bits);
    int biased = (int)(bits >> 52 & 0x7ff);
    uint64_t significand = bits & ((UINT64_C(1) << 52) - 1);
    if (biased == 0x7ff)
        abort(); // infinite or not a number: the program prints neither
    if (biased != 0)
        significand |= UINT64_C(1) << 52;
    int shift = 1075 - (biased ? biased : 1); // x = significand / 2^shift
    uint64_t n = significand;
    for (int i = 0; i < precision; i++)
        n *= 10;
    if (shift <= 0)
        abort(); // 2^52 or more: the program prints no such value
    if (shift >= 64)
        return 0; // below half of the last digit's unit
    uint64_t q = n >> shift, rest = n & ((UINT64_C(1) << shift) - 1), half = UINT64_C(1) << (shift - 1);
    return q + (rest > half || (rest == half && (q & 1)));
}

// %f: the sign (of a negative zero too), the digits, and the point before the last precision.
static int fixed_text(char *end, double x, int precision, char **start)
{
    bool negative = x < 0 || (x == 0 && 1 / x < 0);
    uint64_t n = scaled(negative ? -x : x, precision);
    char *p = end;
    for (int i = 0; i < precision; i++, n /= 10)
        *--p = (char)('0' + n % 10);
    if (precision > 0)
        *--p = '.';
    p = put_digits(p, n, 1);
    if (negative)
        *--p = '-';
    *start = p;
    return (int)(end - p);
}

static int integer_text(char *end, int v, char **start)
{
    char *p = put_digits(end, v < 0 ? 0 - (uint64_t)v : (uint64_t)v, 1);
    if (v < 0)
        *--p = '-';
    *start = p;
    return (int)(end - p);
}

// printf's text, a character at a time to put(ch, to); once in the program, not in each of its
// callers.
__attribute__((noinline)) static int print_formatted(void (*put)(char ch, void *to), void *to,
                                                    const char *format, va_list args)
{
    int written = 0;
    for (const char *f = format; *f; f++) {
        if (*f != '%' || f[1] == '%') {
            put(*f, to);
            written++;
            f += *f == '%';
            continue;
        }
        int width = 0, precision = -1;
        for (f++; *f >= '0' && *f <= '9'; f++)
            width = width * 10 + (*f - '0');
        if (*f == '.')
            for (precision = 0, f++; *f >= '0' && *f <= '9'; f++)
                precision = precision * 10 + (*f - '0');
        char digits[32], *start = nullptr;
        int length;
        if (*f == 's' && precision < 0) {
            start = va_arg(args, char *);
            length = (int)strlen(start);
        } else if (*f == 'd' && precision < 0) {
            length = integer_text(digits + sizeof digits, va_arg(args, int), &start);
        } else if (*f == 'f' && precision >= 0 && precision <= 3) {
            length = fixed_text(digits + sizeof digits, va_arg(args, double), precision, &start);
        } else {
            abort();
        }
        written += put_padded(put, to, start, length, width);
    }
    return written;
}

// The text as far as it has room, with its end.
struct text_room {
    char *at;
    size_t room;
};

static void put_in_text(char ch, void *to)
{
    text_room *t = static_cast<text_room *>(to);
    if (t->room > 1) {
        *t->at++ = ch;
        t->room--;
    }
}

int print_to_text(char *text, size_t size, const char *format, va_list args)
{
    text_room t = {text, size};
    int written = print_formatted(put_in_text, &t, format, args);
    if (size > 0)
        *t.at = '\0';
    return written;
}

static void put_in_file(char ch, void *file)
{
    (void)fputc(ch, static_cast<FILE *>(file));
}

int print_to_file(FILE *file, const char *format, va_list args)
{
    return print_formatted(put_in_file, file, format, args);
}
