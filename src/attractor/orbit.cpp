// Fills the trajectory store with one trajectory from a randomly perturbed start near (-3, 0, 0).
#include <cstdlib>

#include "attractor/attractor.h"
#include "shell/program_state.h"

const int transient = 1000; // steps run and thrown away before the first stored point

void get_orbit()
{
    double x, y = 0, z = 0;
    int r;

    h = 0.01;
    h2 = 0.005;
    h6 = 0.01 / 6;
    // A 15-bit draw, 0 ... 32767, from rand's high bits: they are the best mixed of glibc's 31,
    // and dividing by RAND_MAX / 32768 + 1 keeps the range exact for any RAND_MAX (with 32767,
    // the draw is rand() itself). The perturbation only needs to differ from run to run.
    r = rand() / (RAND_MAX / 32768 + 1); // NOLINT(cert-msc30-c,cert-msc50-cpp)
    // 3.0517578125e-05 is exactly 1 / 32768: x lies in -3.0005 ... just below -2.9995.
    x = (r * 3.0517578125e-05 - 0.5) * 0.001 - 3.0;
    for (int i = 0; i < transient; i++)
        rng(x, y, z, &x, &y, &z);
    for (int k = 0; k < npts; k++) {
        rng(x, y, z, &x, &y, &z);
        xx[k] = x;
        yy[k] = y;
        zz[k] = z;
    }
}
