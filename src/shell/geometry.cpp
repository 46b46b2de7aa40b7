// The -geometry option, completed before the toolkit reads it. freeglut copies the width and the
// height out of the geometry even when it gives none, and so takes whatever happens to be in
// those variables: a window of random size, an X error or a crash. Giving it a whole geometry,
// with the parts left out taken from the 800 x 600 frame, avoids that; negative offsets are then
// measured with the real size.
#include <cstdio>
#include <cstring>

#include "shell/program_state.h"
#include "shell/shell.h"

// X sizes and positions are 16-bit; a number beyond 32767 is no geometry a window can have.
const int geometry_max = 32767;

// Reads a run of decimal digits into *v; the digits must be there and stay within geometry_max.
static const char *number(const char *s, int *v, int *ok)
{
    const char *start = s;

    *v = 0;
    while (*s >= '0' && *s <= '9' && *v <= geometry_max)
        *v = *v * 10 + (*s++ - '0');
    if (s == start || *v > geometry_max)
        *ok = 0;
    return s;
}

// Reads an offset, a sign and its digits, keeping the sign: -0 means flush with the far edge.
static const char *offset(const char *s, char *sign, int *v, int *ok)
{
    if (*s != '+' && *s != '-') {
        *ok = 0;
        return s;
    }
    *sign = *s;
    return number(s + 1, v, ok);
}

// text is an X geometry, [=][W][xH][{+-}X{+-}Y]; out (32 bytes) receives it whole, the width and
// the height it leaves out taken from the frame. *ok is 0 for text that is not such a geometry.
void complete_geometry(const char *text, char *out, int *ok)
{
    const char *s = text;
    int w = frame_w, ht = frame_h, x = 0, y = 0;
    char sx = 0, sy = 0;

    *ok = 1;
    if (*s == '=')
        s++;
    if (*s >= '0' && *s <= '9')
        s = number(s, &w, ok);
    if (*s == 'x' || *s == 'X')
        s = number(s + 1, &ht, ok);
    if (*s != '\0') {
        s = offset(s, &sx, &x, ok);
        s = offset(s, &sy, &y, ok);
    }
    if (*s != '\0' || w == 0 || ht == 0)
        *ok = 0;
    if (!*ok)
        out[0] = '\0';
    else if (sx)
        (void)snprintf(out, 32, "%dx%d%c%d%c%d", w, ht, sx, x, sy, y);
    else
        (void)snprintf(out, 32, "%dx%d", w, ht);
}

// Completes the value of every -geometry among the toolkit's options (argv[2] on). They all point
// to one buffer that ends up holding the last one, which is the one the toolkit uses. An option
// missing its value is left for the toolkit to refuse.
void fill_geometry(int argc, char **argv, int *ok)
{
    static char whole[32];

    *ok = 1;
    for (int i = 2; i + 1 < argc && *ok; i++) {
        if (strcmp(argv[i], "-geometry") != 0)
            continue;
        complete_geometry(argv[i + 1], whole, ok);
        if (*ok)
            argv[++i] = whole;
        else
            (void)fprintf(stderr, "roessler: -geometry %s: not a geometry WxH+X+Y\n", argv[i + 1]);
    }
}
