// Start-up: the parameter c, the report of the parameters, the one-time initialisation and the
// one-to-one pixel mapping kept on every reshape.
#include <GL/glut.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "attractor/attractor.h"
#include "shell/program_state.h"
#include "shell/startup.h"
#include "shell/window.h"

// Only these exact first arguments are options of the program's own; anything else is read as c.
// The answer is flushed here, so that a full disk or a closed pipe is noticed, not lost at exit.
void info_option(const char *arg, const char *more, int *answered, int *written)
{
    *answered = 1;
    if (strcmp(arg, "--version") == 0)
        printf("roessler %s\n", ROESSLER_VERSION);
    else if (strcmp(arg, "--help") == 0 || strcmp(arg, "-h") == 0)
        printf("Usage: roessler [c] [toolkit options]\n"
               "Shows one trajectory of the Roessler system (a = b = 0.2) in a window.\n"
               "\n"
               "  c                the parameter c, from 1.999 to 20.01 (asked for if left out)\n"
               "  toolkit options  arguments after c go to freeglut, e.g. -geometry 640x480+0+0\n"
               "  -h, --help       print this help and exit\n"
               "  --version        print the version and exit\n"
               "\n"
               "Keys: the arrows turn the view, r or R computes a new trajectory,\n"
               "Esc, q or Q quits. %s\n",
               more);
    else
        *answered = 0;
    *written = fflush(stdout) == 0 && !ferror(stdout);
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
void take_c(const char *text, int *accepted)
{
    // The longest leading number, 0 if there is none, is what the user means; anything that does
    // not convert fails the range test below.
    c0 = atof(text); // NOLINT(cert-err34-c)
    *accepted = c0 >= 1.999 && c0 <= 20.01;
}

void print_params(FILE *out)
{
    (void)fprintf(out, "a=%4.2f b=%4.2f c=%5.2f\n", a0, b0, c0);
}

// The toolkit passes over an option it does not know, and so does the program; a typing mistake
// (-geometery) is then said, not silently lost.
void note_unknown(int argc, char **argv)
{
    if (argc <= 2)
        return;
    (void)fprintf(stderr, "roessler: ignoring unknown argument%s:", argc > 3 ? "s" : "");
    for (int i = 2; i < argc; i++)
        (void)fprintf(stderr, " %s", argv[i]);
    (void)fputc('\n', stderr);
}

// A context without a renderer draws nothing and reports no error: indirect GLX gives one, on a
// server that allows it (+iglx) and with LIBGL_ALWAYS_INDIRECT=1, or over some remote displays.
// A black window that answers every key would look like success; this ends before the first
// pass, in one line, as the toolkit's own failures do.
void check_renderer(int *ok)
{
    const GLubyte *version = glGetString(GL_VERSION);

    *ok = version && version[0];
    if (!*ok)
        (void)fputs("roessler: the window's OpenGL context has no renderer (an empty GL_VERSION), "
                    "so nothing could be drawn; indirect GLX gives such a context\n",
                    stderr);
}

void Init()
{
    glClearColor(0, 0, 0, 1);
    // The window starts black, and the flush makes the driver read the window's size again before
    // the first pass. Mesa's software driver sizes its buffer when the window is made, and reads
    // the size again only once a drawing has reached the window: a window manager that resizes
    // the window as it opens would otherwise have the first picture drawn into a buffer of the
    // old size, shifted up by the difference in height.
    glClear(GL_COLOR_BUFFER_BIT);
    glFlush();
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
// A window larger than the renderer can draw (a window manager may make one) is asked back to
// the largest it can; until then the mapping stays as it was, which the renderer survives.
void resize(int width, int height)
{
    if (width > window_max || height > window_max) {
        glutReshapeWindow(width > window_max ? window_max : width,
                          height > window_max ? window_max : height);
        return;
    }
    glViewport(0, 0, width, height);
    glLoadIdentity();
    glOrtho(-0.5, width - 0.5, height - 0.5, -0.5, -1, 1);
}
