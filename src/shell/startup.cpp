// Start-up: the parameter c, the report of the parameters, the one-time initialisation and the
// one-to-one pixel mapping kept on every reshape.
#include <GL/freeglut.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "../attractor/attractor.h"
#include "program_state.h"

// The GL driver allocates and frees large buffers on every drawing pass. With glibc's default
// settings they go back to the system each time and are faulted in again on the next pass:
// thousands of page faults and four to six times the pass time. Keeping that memory makes turning
// the view smooth. Other C libraries keep their own policy.
void keep_memory()
{
#ifdef __GLIBC__
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_MMAP_THRESHOLD, 32 << 20); // glibc's largest allowed value
#endif
}

// word must hold 16 bytes: the read takes at most 15 characters, so a longer word is cut there
// and the rest stays unread. When the input ends before any word, word is left empty.
// Errors writing to the console are not acted on here or below: there is nowhere to report them.
void inputs(const char *prompt, char *word)
{
    printf("%s", prompt);
    (void)fflush(stdout); // the prompt must show even when standard output is a pipe
    if (scanf("%15s", word) != 1)
        word[0] = '\0';
}

// Sets c0 from text and tells whether it lies in 1.999 ... 20.01. A NaN (from the word "nan")
// fails both comparisons, so it is refused like any value out of range.
void take_c(const char *text, int *ok)
{
    // The longest leading number, 0 if there is none, is what the user means; anything that does
    // not convert fails the range test below.
    c0 = atof(text); // NOLINT(cert-err34-c)
    *ok = c0 >= 1.999 && c0 <= 20.01;
}

void print_params(FILE *out)
{
    (void)fprintf(out, "a=%4.2f b=%4.2f c=%5.2f\n", a0, b0, c0);
}

void Init()
{
    glClearColor(0, 0, 0, 1);
    glOrtho(0, frame_w, frame_h, 0, -1, 1);
    // A new start on every run is the point; nothing depends on the seed being unpredictable.
    srand((unsigned)time(nullptr)); // NOLINT(cert-msc32-c,cert-msc51-cpp)
    get_orbit();
    puts("Arrow keys to rotate.");
    puts("R key to redraw.");
    (void)fflush(stdout); // shows the help at once when standard output is a pipe
}

// One drawing unit per window pixel with integer coordinates on pixel centres, (0, 0) at the
// top-left pixel and y growing downward. The scene keeps its fixed frame at any window size.
void resize(int width, int height)
{
    glViewport(0, 0, width, height);
    glLoadIdentity();
    glOrtho(-0.5, width - 0.5, height - 0.5, -0.5, -1, 1);
}
