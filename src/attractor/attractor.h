// Integration of the Roessler system: one Runge-Kutta step, and a whole stored trajectory.
#ifndef ROESSLER_ATTRACTOR_H
#define ROESSLER_ATTRACTOR_H

void rng(double x, double y, double z, double *xo, double *yo, double *zo);
void get_orbit();

#endif
