// Counts the points of the viewer's own trajectory that its own projection puts outside the fixed
// 800 x 600 frame, for the frame's figures in docs/frame.md and the manual. The start is random,
// so a figure is a range: the fewest and the most over a number of draws, spread evenly over the
// generator's 15-bit draws.
//   Usage: roessler_frame c elevation azimuth [draws]   (angles in whole degrees; 20 draws unless given)
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "attractor/attractor.h"
#include "draws.h"
#include "gl_double.h"
#include "model.h"
#include "render/render.h"

// The points outside the frame, and whether all of them are above it.
static int outside(bool *all_above)
{
    int n = 0;
    *all_above = true;
    for (int k = 0; k < npts; k++) {
        int px, py;
        proj(xx[k], yy[k], zz[k], &px, &py);
        if (px < 0 || px >= frame_w || py < 0 || py >= frame_h) {
            n++;
            *all_above = *all_above && py < 0;
        }
    }
    return n;
}

int main(int argc, char **argv)
{
    if (argc < 4) {
        fprintf(stderr, "usage: roessler_frame c elevation azimuth [draws]\n");
        return 2;
    }
    int draws = argc > 4 ? atoi(argv[4]) : 20;
    if (draws < 1 || draws > 32768) {
        fprintf(stderr, "roessler_frame: draws from 1 to 32768\n");
        return 2;
    }
    set_state(atof(argv[1]), atoi(argv[2]), atoi(argv[3]));
    int fewest = npts, most = 0;
    bool above = true;
    for (int i = 0; i < draws; i++) {
        queue_draws({i * 32768 / draws});
        get_orbit();
        gl_reset(); // the recording OpenGL keeps no pass but this one
        display();  // sets the view's sines and cosines, as each pass does
        bool all_above;
        int n = outside(&all_above);
        fewest = std::min(fewest, n);
        most = std::max(most, n);
        above = above && all_above;
    }
    printf("c = %s, elevation %s, azimuth %s, %d draws: %d to %d of %d points outside the frame%s\n",
           argv[1], argv[2], argv[3], draws, fewest, most, npts,
           most > 0 && above ? ", all above it" : "");
    return 0;
}
