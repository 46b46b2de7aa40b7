// Start-up: the parameter c, the report of the parameters, the window's first set-up, and the
// one-to-one pixel mapping kept on every reshape.
#ifndef ROESSLER_STARTUP_H
#define ROESSLER_STARTUP_H

#include <cstdio>

// Sets a, b, the origin pixel and the start view: everything that does not depend on c.
void start_state();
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

#endif
