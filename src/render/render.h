// Rendering: the view projection, the clipped line rasteriser and the scene drawing.
#ifndef ROESSLER_RENDER_H
#define ROESSLER_RENDER_H

// The pixel (*px, *py) of model point (x, y, z) in the view that display last set up.
void proj(double x, double y, double z, int *px, int *py);
// Plots the segment from (x0, y0) to (x1, y1), both ends included, as single points in the current
// colour; pixels outside the 800 x 600 frame are left out.
void gline(int x0, int y0, int x1, int y1);
// The display callback: clears, then draws the axes, their letters and the trajectory.
void display();

#endif
