// Integration of the Roessler system: one Runge-Kutta step, and a whole stored trajectory.
#ifndef ROESSLER_ATTRACTOR_H
#define ROESSLER_ATTRACTOR_H

// One Runge-Kutta step of h from (x, y, z) into (*xo, *yo, *zo), which may be x, y and z's own.
void rng(double x, double y, double z, double *xo, double *yo, double *zo);
// Fills the trajectory store with a new trajectory from a new random start.
void get_orbit();

#endif
