// The window's fixed facts: its title, and the largest side that the renderer can draw.
#ifndef ROESSLER_WINDOW_H
#define ROESSLER_WINDOW_H

const char *const window_title = "Roessler attrractor - projected view";

// The largest window side: the renderer's largest viewport (16384 with Mesa's llvmpipe). Larger
// windows cannot be drawn whole, and llvmpipe crashes on one of 32767 x 32767.
const int window_max = 16384;

#endif
