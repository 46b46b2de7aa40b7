// The -geometry option, read as X reads it and completed from the fixed frame before the toolkit
// sees it.
#ifndef ROESSLER_GEOMETRY_H
#define ROESSLER_GEOMETRY_H

// What parse_geometry found, as the bits of X's XParseGeometry mask.
const int geometry_x = 0x1, geometry_y = 0x2, geometry_w = 0x4, geometry_h = 0x8;
const int geometry_x_from_far = 0x10, geometry_y_from_far = 0x20;
// Room for a completed geometry: two sizes, two signed offsets and their signs.
const int geometry_len = 48;

// Reads text as X's XParseGeometry does: *mask says which of *x, *y, *w, *h it set (0: none).
void parse_geometry(const char *text, int *mask, int *x, int *y, int *w, int *h);
// Writes text as a whole geometry into out (geometry_len bytes); *ok 0 for one that is refused.
void complete_geometry(const char *text, char *out, int *ok);
// Completes every -geometry among the toolkit's options in argv; *ok 0, with a message, on one
// that is refused.
void fill_geometry(int argc, char **argv, int *ok);

#endif
