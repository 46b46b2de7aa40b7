// Loaded into the real viewer by the end-to-end tests only (LD_PRELOAD), never part of the
// program: with draws.cpp it fixes the generator's draws, and it logs every finished drawing pass,
// so that a test can predict each picture and knows when it has been drawn.
//   ROESSLER_TEST_DRAWS   comma-separated 15-bit draws, taken in turn; the last one repeats
//   ROESSLER_TEST_PASSES  a file that gets one line per drawing pass, a glFlush after points were
//                         plotted (not the flush that shows the new window black): "pass" and the
//                         process's minor page faults so far
#include <GL/gl.h>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <sys/resource.h>

static bool plotted;

extern "C" void glBegin(GLenum mode)
{
    static void (*real)(GLenum) = (void (*)(GLenum))dlsym(RTLD_NEXT, "glBegin");
    plotted = true;
    real(mode);
}

extern "C" void glFlush(void)
{
    static void (*real)(void) = (void (*)(void))dlsym(RTLD_NEXT, "glFlush");
    real();
    if (!plotted)
        return;
    plotted = false;
    if (const char *log = getenv("ROESSLER_TEST_PASSES")) {
        FILE *f = fopen(log, "a");
        if (f) {
            struct rusage ru;
            getrusage(RUSAGE_SELF, &ru);
            fprintf(f, "pass %ld\n", ru.ru_minflt);
            fclose(f);
        }
    }
}
