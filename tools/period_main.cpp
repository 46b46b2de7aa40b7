// Prints what the viewer's own trajectory does at c, for the gallery's labels: "period 2",
// "chaos", ...   Usage: roessler_period c [draw]   (draw: the generator's 15-bit draw, 0 ... 32767)
#include <cstdio>
#include <cstdlib>

#include "attractor/attractor.h"
#include "draws.h"
#include "period.h"
#include "shell/program_state.h"
#include "shell/startup.h"

int main(int argc, char **argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: roessler_period c [draw]\n");
        return 2;
    }
    start_state();
    c0 = atof(argv[1]);
    // The trajectory starts from the given draw, not from the clock.
    queue_draws({argc > 2 ? atoi(argv[2]) : 16384});
    get_orbit();
    printf("%s\n", period_name(distinct_x_maxima()).c_str());
    return 0;
}
