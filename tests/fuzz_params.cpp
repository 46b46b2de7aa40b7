// libFuzzer target for the parameter input: the same bytes as the argument text, as standard
// input at the prompt, and as a -geometry value. It checks that c is accepted exactly when the
// converted value is a finite number in 1.999 ... 20.01, and that the prompt's word is the input's
// first word cut to 15 characters, within its 16 bytes (a heap buffer of exactly 16, so
// AddressSanitizer sees any write past them).
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "shell/geometry.h"
#include "shell/program_state.h"
#include "shell/startup.h"

static void check_take(const char *text)
{
    double want = atof(text);
    int ok = -1;
    take_c(text, &ok);
    if (ok != (std::isfinite(want) && want >= 1.999 && want <= 20.01))
        abort();
    if (!(c0 == want || (std::isnan(c0) && std::isnan(want))))
        abort();
}

// What the prompt must read: the first run of non-space bytes, at most 15 of them.
static std::string first_word(const uint8_t *data, size_t size)
{
    size_t i = 0;
    while (i < size && isspace(data[i]))
        i++;
    std::string w;
    while (i < size && !isspace(data[i]) && w.size() < 15)
        w += (char)data[i++];
    return w;
}

// A completed geometry fits its buffer and reads back whole, with the offsets that text gave; a
// refused one leaves the buffer empty.
static void check_geometry(const char *text)
{
    char *out = (char *)malloc(geometry_len); // exactly its size, so ASan sees any overrun
    int ok = -1, m = 0, x = 0, y = 0, w = frame_w, ht = frame_h;
    int m2 = 0, x2 = 0, y2 = 0, w2 = 0, ht2 = 0;
    complete_geometry(text, out, &ok);
    if (ok) {
        parse_geometry(text, &m, &x, &y, &w, &ht);
        parse_geometry(out, &m2, &x2, &y2, &w2, &ht2);
        const int offsets = geometry_x | geometry_y | geometry_x_from_far | geometry_y_from_far;
        if (m2 != ((m & offsets) | geometry_w | geometry_h) || x2 != x || y2 != y || w2 != w ||
            ht2 != ht)
            abort();
    } else if (out[0] != '\0') {
        abort();
    }
    free(out);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::string arg((const char *)data, size); // an argument ends at its first NUL
    check_take(arg.c_str());
    check_geometry(arg.c_str());

    static char empty[1];
    FILE *in = size ? fmemopen((void *)data, size, "r") : fmemopen(empty, 1, "r");
    if (size == 0)
        fgetc(in); // leaves it at its end: no input at all
    FILE *saved = stdin;
    stdin = in;
    char *word = (char *)malloc(16);
    memset(word, 'x', 16);
    inputs("", word);
    stdin = saved;
    fclose(in);

    std::string want = first_word(data, size);
    if (memcmp(word, want.data(), want.size()) != 0 || word[want.size()] != '\0')
        abort();
    check_take(word);
    free(word);
    return 0;
}
