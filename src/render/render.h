// Rendering: the view projection, the clipped line rasteriser and the scene drawing.
#ifndef ROESSLER_RENDER_H
#define ROESSLER_RENDER_H

void proj(double x, double y, double z, int *px, int *py);
void gline(int x0, int y0, int x1, int y1);
void display();

#endif
