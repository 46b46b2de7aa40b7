// The process-wide state that the shell, the attractor and the renderer share. Everything lives
// in static storage; nothing is allocated.
#ifndef ROESSLER_PROGRAM_STATE_H
#define ROESSLER_PROGRAM_STATE_H

// The fixed drawing frame in window pixels, whatever the window's actual size.
const int frame_w = 800;
const int frame_h = 600;

// Points kept per trajectory.
const int npts = 80000;

// Model parameters and pixels per model unit; fixed during start-up.
extern double a0, b0, c0, scale;

// Runge-Kutta step, half step and sixth of the step; set by get_orbit.
extern double h, h2, h6;

// Pixel of the model origin, and the view angles (elevation, azimuth) in whole degrees.
extern int ixc, iyc, ith, iph;

// cos and sin of the view angles, set at the start of every drawing pass.
extern double ct, st, cp, sp;

// The trajectory store: point k is (xx[k], yy[k], zz[k]), k = 0 the earliest.
extern double xx[npts], yy[npts], zz[npts];

#endif
