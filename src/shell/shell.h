// The program shell's entry points: start-up, the toolkit's callbacks and the view controls, and
// the little that the windowing system needs of its own.
#ifndef ROESSLER_SHELL_H
#define ROESSLER_SHELL_H

#include <cstdio>

const char *const window_title = "Roessler attrractor - projected view";

// The largest window side: the renderer's largest viewport (16384 with Mesa's llvmpipe). Larger
// windows cannot be drawn whole, and llvmpipe crashes on one of 32767 x 32767.
const int window_max = 16384;

// What parse_geometry found, as the bits of X's XParseGeometry mask.
const int geometry_x = 0x1, geometry_y = 0x2, geometry_w = 0x4, geometry_h = 0x8;
const int geometry_x_from_far = 0x10, geometry_y_from_far = 0x20;
// Room for a completed geometry: two sizes, two signed offsets and their signs.
const int geometry_len = 48;

// Start-up.
// Sets a, b, the origin pixel and the start view: everything that does not depend on c.
void start_state();
// The glibc allocator keeps the GL driver's buffers between passes (nothing elsewhere).
void keep_memory();
// Answers --help, -h and --version on standard output, the help ending with more: where the
// platform keeps the rest. *answered is 1 when arg was one of them, *written 0 when the answer
// could not be written.
void info_option(const char *arg, const char *more, int *answered, int *written);
// Prints prompt, then reads one word of at most 15 characters into word (16 bytes); empty at the
// end of input.
void inputs(const char *prompt, char *word);
// Sets c0 from text's leading number; *accepted is 1 for a value in 1.999 ... 20.01.
void take_c(const char *text, int *accepted);
// Prints the parameter line, "a=0.20 b=0.20 c= 5.70".
void print_params(FILE *out);
// Reads text as X's XParseGeometry does: *mask says which of *x, *y, *w, *h it set (0: none).
void parse_geometry(const char *text, int *mask, int *x, int *y, int *w, int *h);
// Writes text as a whole geometry into out (geometry_len bytes); *ok 0 for one that is refused.
void complete_geometry(const char *text, char *out, int *ok);
// Completes every -geometry among the toolkit's options in argv; *ok 0, with a message, on one
// that is refused.
void fill_geometry(int argc, char **argv, int *ok);
// After glutInit has taken the toolkit's options: names on standard error, in one line, whatever
// follows the parameter, which nothing reads.
void note_unknown(int argc, char **argv);
// Once the window exists: *ok 0, with a message, when its GL context has no renderer.
void check_renderer(int *ok);
// One-time set-up once the window exists: black, the first pixel mapping, the first trajectory,
// the key help.
void Init();
// The reshape callback: one drawing unit per window pixel; a window larger than window_max is
// asked back to it first.
void resize(int width, int height);

// Keys and view controls.
// The ordinary keys: Esc, q and Q quit, r and R compute a new trajectory.
void keyboard(unsigned char key, int x, int y);
// The arrow keys turn the view.
void SpecialInput(int key, int x, int y);
// Raises the elevation by one degree, up to 90, and asks for a redraw.
void thup();
// Lowers the elevation by one degree, down to 0, and asks for a redraw.
void thdown();
// Raises the azimuth by one degree, up to 360, and asks for a redraw.
void phup();
// Lowers the azimuth by one degree, down to -360, and asks for a redraw.
void phdown();

// The platform's own (src/x11/, src/windows/, src/web/).
// The help's last words: where the rest is to be read (the manual, or the readme beside the exe).
// clang-tidy takes this declaration for a definition; each platform defines it as a constant.
extern const char more_help[]; // NOLINT(bugprone-dynamic-static-initializers)

#endif
