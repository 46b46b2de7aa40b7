// Draws the viewer's icon with the viewer's own drawing pass: one trajectory from the start view,
// cropped to a square around the trajectory and reduced to each icon size by averaging, in whole
// numbers so that every machine writes the same bytes. Writes roessler-S.ppm for each size and
// icon_pixels.inc, the window's icon as X takes it (_NET_WM_ICON: width, height, ARGB pixels).
// Usage: roessler_icon OUTDIR
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "predict.h"
#include "render/render.h"
#include "shell/program_state.h"

// Chaos, whose folded band and spike still read at 16 pixels, from the viewer's start view.
const double icon_c = 5.7;
const int icon_draw = 16384, icon_theta = 30, icon_phi = 30;
// The sizes' home is packaging/icons.cmake, which the build hands over.
const int sizes[] = {ROESSLER_ICON_SIZES};
const int window_sizes[] = {ROESSLER_WINDOW_ICON_SIZES};

struct Square {
    int x, y, side;
};

// The smallest square around every pixel of the trajectory, with a margin of a twentieth.
static Square around_trajectory()
{
    int x0 = frame_w, y0 = frame_h, x1 = -1, y1 = -1, px, py;

    for (int k = 0; k < npts; k++) {
        proj(xx[k], yy[k], zz[k], &px, &py);
        x0 = std::min(x0, px);
        x1 = std::max(x1, px);
        y0 = std::min(y0, py);
        y1 = std::max(y1, py);
    }
    int side = std::max(x1 - x0, y1 - y0) + 1;
    int margin = side / 20;
    side += 2 * margin;
    return {(x0 + x1 + 1 - side) / 2, (y0 + y1 + 1 - side) / 2, side};
}

// The frame's pixel, black outside it.
static int channel(const Image &frame, int x, int y, int i)
{
    if (x < 0 || y < 0 || x >= frame.w || y >= frame.h)
        return 0;
    return frame.rgb[3 * (y * frame.w + x) + i];
}

// How much of source pixel i (of n) lies in target pixel t (of s), in units of 1 / s of a source
// pixel: source pixel i spans [i s, (i + 1) s), target pixel t spans [t n, (t + 1) n).
static long overlap(int i, int t, int n, int s)
{
    long lo = std::max((long)i * s, (long)t * n),
         hi = std::min((long)(i + 1) * s, (long)(t + 1) * n);
    return std::max(0L, hi - lo);
}

// The square reduced (or enlarged) to s x s: each target pixel the average of the source area it
// covers, rounded to nearest.
static std::vector<uint8_t> resample(const Image &frame, Square sq, int s)
{
    std::vector<uint8_t> out(3 * s * s);
    const long n = sq.side, area = n * n;

    for (int ty = 0; ty < s; ty++)
        for (int tx = 0; tx < s; tx++)
            for (int i = 0; i < 3; i++) {
                long sum = 0;
                for (long y = ty * n / s; y < std::min(n, (ty + 1) * n / s + 1); y++)
                    for (long x = tx * n / s; x < std::min(n, (tx + 1) * n / s + 1); x++)
                        sum += overlap(x, tx, n, s) * overlap(y, ty, n, s) *
                               channel(frame, sq.x + x, sq.y + y, i);
                out[3 * (ty * s + tx) + i] = (uint8_t)((sum + area / 2) / area);
            }
    return out;
}

static bool write_ppm(const std::string &path, const std::vector<uint8_t> &rgb, int s)
{
    FILE *f = fopen(path.c_str(), "wb");
    if (!f)
        return false;
    fprintf(f, "P6\n%d %d\n255\n", s, s);
    bool ok = fwrite(rgb.data(), 1, rgb.size(), f) == rgb.size();
    return fclose(f) == 0 && ok;
}

// One size of the window's icon: width, height, then opaque ARGB pixels, eight to a line.
static void write_window_icon(FILE *f, const std::vector<uint8_t> &rgb, int s)
{
    fprintf(f, "%d, %d,", s, s);
    for (int p = 0; p < s * s; p++) {
        unsigned long argb = 0xff000000UL | (unsigned long)rgb[3 * p] << 16 |
                             (unsigned long)rgb[3 * p + 1] << 8 | rgb[3 * p + 2];
        fprintf(f, "%s0x%08lx,", p % 8 ? " " : "\n", argb);
    }
    fprintf(f, "\n");
}

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: roessler_icon OUTDIR\n");
        return 2;
    }
    std::string dir = argv[1];
    Image frame = predict(icon_c, {icon_draw}, icon_theta, icon_phi);
    Square sq = around_trajectory();

    for (int s : sizes)
        if (!write_ppm(dir + "/roessler-" + std::to_string(s) + ".ppm", resample(frame, sq, s),
                       s)) {
            perror(dir.c_str());
            return 1;
        }
    FILE *f = fopen((dir + "/icon_pixels.inc").c_str(), "w");
    if (!f) {
        perror(dir.c_str());
        return 1;
    }
    fprintf(f, "// Written by scripts/icon: the viewer's icon at 16, 32 and 48 pixels.\n");
    for (int s : window_sizes)
        write_window_icon(f, resample(frame, sq, s), s);
    return fclose(f) == 0 ? 0 : 1;
}
