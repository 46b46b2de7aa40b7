// The -geometry option, completed before the toolkit reads it. freeglut copies the width and the
// height out of the geometry even when it gives none, and so takes whatever happens to be in
// those variables: a window of random size, an X error or a crash. Giving it a whole geometry,
// with the parts left out taken from the 800 x 600 frame, avoids that; negative offsets are then
// measured with the real size. The text is read exactly as X's own XParseGeometry reads it, here
// and on every platform, so that what the user wrote means what it means to any X program.
#include <cstdio>
#include <cstring>

#include "shell/geometry.h"
#include "shell/program_state.h"
#include "shell/window.h"

// X positions travel as 16-bit numbers; an offset beyond that is no place a window can be.
const int offset_max = 32767;
// Numbers stop growing here, far beyond every limit, so that no run of digits can overflow.
const int number_cap = 100000000;

// Reads an optional sign and the digits after it, as X does: a sign alone reads as 0. *next is
// where the reading stopped; it equals s when nothing at all could be read.
static void read_number(const char *s, int *v, const char **next)
{
    int sign = 1;

    if (*s == '+')
        s++;
    else if (*s == '-') {
        s++;
        sign = -1;
    }
    *v = 0;
    for (; *s >= '0' && *s <= '9'; s++)
        *v = *v < number_cap ? *v * 10 + (*s - '0') : number_cap;
    *v *= sign;
    *next = s;
}

// Reads an offset at *s, '+' or '-' and a number: '-' counts from the far edge and negates the
// number, as X does. *ok becomes 0 when no number follows the sign.
static void read_offset(const char **s, int *v, int *from_far, int *ok)
{
    const char *start = *s + 1, *next;

    read_number(start, v, &next);
    if (next == start)
        *ok = 0;
    *from_far = **s == '-';
    if (*from_far)
        *v = -*v;
    *s = next;
}

// XParseGeometry's reading of [=][W][{xX}H][{+-}X[{+-}Y]]: *mask tells which values were given
// (geometry_x ... geometry_y_from_far), 0 when none or when the text is not a geometry. The other
// outputs are written only for the values that the mask names.
void parse_geometry(const char *text, int *mask, int *x, int *y, int *w, int *h)
{
    const char *s = text, *next;
    int m = 0, ok = 1, vx = 0, vy = 0, vw = 0, vh = 0, far;

    *mask = 0;
    if (*s == '=')
        s++;
    if (*s != '+' && *s != '-' && *s != 'x') {
        read_number(s, &vw, &next);
        if (next == s)
            return; // also the empty text: nothing given
        s = next;
        m |= geometry_w;
    }
    if (*s == 'x' || *s == 'X') {
        read_number(++s, &vh, &next);
        if (next == s)
            return;
        s = next;
        m |= geometry_h;
    }
    if (*s == '+' || *s == '-') {
        read_offset(&s, &vx, &far, &ok);
        m |= geometry_x | (far ? geometry_x_from_far : 0);
        if (ok && (*s == '+' || *s == '-')) {
            read_offset(&s, &vy, &far, &ok);
            m |= geometry_y | (far ? geometry_y_from_far : 0);
        }
    }
    if (!ok || *s != '\0')
        return;
    *mask = m;
    if (m & geometry_x)
        *x = vx;
    if (m & geometry_y)
        *y = vy;
    if (m & geometry_w)
        *w = vw;
    if (m & geometry_h)
        *h = vh;
}

static void within(int v, int lo, int hi, int *ok)
{
    if (v < lo || v > hi)
        *ok = 0;
}

// Writes an offset so that X reads it back as v: from the far edge as '-' and the negated value.
static void put_offset(char *out, int v, int from_far)
{
    size_t n = strlen(out);

    (void)snprintf(out + n, geometry_len - n, from_far ? "-%d" : "+%d", from_far ? -v : v);
}

// text is a -geometry value; out (geometry_len bytes) receives it whole, the width and the height
// it leaves out taken from the frame, the offsets as given. *ok is 0, and out empty, for text
// that X reads as no geometry, for a size outside 1 ... window_max and for an offset beyond
// offset_max.
void complete_geometry(const char *text, char *out, int *ok)
{
    int mask, x = 0, y = 0, w = frame_w, ht = frame_h; // h is the integration step

    parse_geometry(text, &mask, &x, &y, &w, &ht);
    *ok = mask != 0;
    within(w, 1, window_max, ok);
    within(ht, 1, window_max, ok);
    within(x, -offset_max, offset_max, ok);
    within(y, -offset_max, offset_max, ok);
    out[0] = '\0';
    if (!*ok)
        return;
    (void)snprintf(out, geometry_len, "%dx%d", w, ht);
    if (mask & geometry_x)
        put_offset(out, x, mask & geometry_x_from_far);
    if (mask & geometry_y)
        put_offset(out, y, mask & geometry_y_from_far);
}

// Completes the value of every -geometry among the toolkit's options (argv[2] on). They all point
// to one buffer that ends up holding the last one, which is the one the toolkit uses. An option
// missing its value is left for the toolkit to refuse.
void fill_geometry(int argc, char **argv, int *ok)
{
    static char whole[geometry_len];

    *ok = 1;
    for (int i = 2; i + 1 < argc && *ok; i++) {
        if (strcmp(argv[i], "-geometry") != 0)
            continue;
        complete_geometry(argv[i + 1], whole, ok);
        if (*ok)
            argv[++i] = whole;
        else
            (void)fprintf(stderr,
                          "roessler: -geometry %s: not a geometry WxH+X+Y with sizes 1 to %d and "
                          "offsets up to %d\n",
                          argv[i + 1], window_max, offset_max);
    }
}
