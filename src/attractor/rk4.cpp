// One classical fourth-order Runge-Kutta step of the Roessler system. The operation order is fixed
// (and contraction into fused multiply-adds is off in the build) so that every machine computes
// the same trajectory bit for bit.
#include "attractor/attractor.h"
#include "shell/program_state.h"

static void deriv(double x, double y, double z, double *fx, double *fy, double *fz)
{
    *fx = -y - z;
    *fy = y * a0 + x;
    *fz = (x - c0) * z + b0;
}

void rng(double x, double y, double z, double *xo, double *yo, double *zo)
{
    double k1x, k1y, k1z, k2x, k2y, k2z, k3x, k3y, k3z, k4x, k4y, k4z;

    deriv(x, y, z, &k1x, &k1y, &k1z);
    deriv(x + h2 * k1x, y + h2 * k1y, z + h2 * k1z, &k2x, &k2y, &k2z);
    deriv(x + h2 * k2x, y + h2 * k2y, z + h2 * k2z, &k3x, &k3y, &k3z);
    deriv(x + h * k3x, y + h * k3y, z + h * k3z, &k4x, &k4y, &k4z);
    // The doubled stages are added twice, left to right, rather than multiplied by 2.
    *xo = (k1x + k2x + k2x + k3x + k3x + k4x) * h6 + x;
    *yo = (k1y + k2y + k2y + k3y + k3y + k4y) * h6 + y;
    *zo = (k1z + k2z + k2z + k3z + k3z + k4z) * h6 + z;
}
