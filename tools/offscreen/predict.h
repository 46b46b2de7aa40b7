// The picture that the program's own drawing pass makes, through the recording double: what a
// window or a canvas must show.
#pragma once

#include <vector>

#include "gl_double.h"

// What the picture must be for c after the given 15-bit draws, from the given view, at w x h
// pixels.
Image predict(double c, const std::vector<int> &draws, int theta, int phi, int w = 800,
              int h = 600);
