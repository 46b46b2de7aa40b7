// The program shell's entry points: start-up, the toolkit's callbacks and the view controls.
#ifndef ROESSLER_SHELL_H
#define ROESSLER_SHELL_H

#include <cstdio>

// Start-up.
void keep_memory();
void info_option(const char *arg, int *answered);
void inputs(const char *prompt, char *word);
void take_c(const char *text, int *ok);
void print_params(FILE *out);
void complete_geometry(const char *text, char *out, int *ok);
void fill_geometry(int argc, char **argv, int *ok);
void Init();
void resize(int width, int height);

// Keys and view controls.
void keyboard(unsigned char key, int x, int y);
void SpecialInput(int key, int x, int y);
void thup();
void thdown();
void phup();
void phdown();

#endif
