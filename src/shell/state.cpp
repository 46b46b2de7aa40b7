// The one definition of every shared variable; all start at zero.
#include "shell/program_state.h"

double a0, b0, c0, scale;
double h, h2, h6;
int ixc, iyc, ith, iph;
double ct, st, cp, sp;
double xx[npts], yy[npts], zz[npts];
