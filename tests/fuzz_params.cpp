// libFuzzer target for the parameter input: the same bytes as the argument text and as standard
// input at the prompt. It checks that c is accepted exactly when the converted value is a finite
// number in 1.999 ... 20.01, and that the prompt's word is the input's first word cut to 15
// characters, within its 16 bytes (a heap buffer of exactly 16, so AddressSanitizer sees any
// write past them).
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "shell/program_state.h"
#include "shell/shell.h"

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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::string arg((const char *)data, size); // an argument ends at its first NUL
    check_take(arg.c_str());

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
