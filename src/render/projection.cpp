// Orthographic projection of a model point to a window pixel for the current view.
#include "render/render.h"
#include "shell/program_state.h"

// Reads the sines and cosines that display sets at the start of each pass. The conversion to int
// truncates toward zero, so adding 0.5 rounds to nearest only from -0.5 up; further left or up
// the pixel is one off, but it lies outside the frame, where nothing is drawn.
void proj(double x, double y, double z, int *px, int *py)
{
    double u = cp * x + sp * y; // across the screen
    double v = x * sp - cp * y; // depth in the horizontal plane
    double w = z * ct - v * st; // up the screen

    *px = (int)((ixc + scale * u) + 0.5); // NOLINT(bugprone-incorrect-roundings): as above
    *py = (int)((iyc - scale * w) + 0.5); // NOLINT(bugprone-incorrect-roundings)
}
