// A terminal opened for the viewer alone (the menu's "Choose c" runs it in x-terminal-emulator)
// closes the moment the viewer ends, and what it printed goes with it: a refused c or an error
// would never be read. Only the one who opened that terminal knows that a person is watching it
// (automation starts programs on pseudo-terminals too, with nobody there to press a key), so the
// entry says so: ROESSLER_PAUSE_ON_FAILURE=1. Told so, an end with a failure status says so and
// waits for Enter, whoever calls exit (the toolkit's errors too: glibc's on_exit hands the status
// to its handlers); the status is the same either way. Otherwise nothing ever waits.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

static void await_enter(int status, void *)
{
    if (status == 0)
        return;
    (void)fflush(stdout);
    (void)fputs("\nPress Enter to close this window.", stderr);
    // A stream of its own on standard input, past what stdio kept of the answer to the prompt: a
    // line typed since, or typed ahead, ends the wait, and so does the end of input.
    int fd = dup(STDIN_FILENO);
    FILE *in = fd < 0 ? nullptr : fdopen(fd, "r");
    if (!in) {
        if (fd >= 0)
            (void)close(fd);
        return;
    }
    int c;
    do
        c = getc(in);
    while (c != '\n' && c != EOF);
    (void)fclose(in);
}

// Before main, so that every end passes here.
__attribute__((constructor)) static void watch_end()
{
    const char *pause = getenv("ROESSLER_PAUSE_ON_FAILURE");

    if (pause && strcmp(pause, "1") == 0)
        (void)on_exit(await_enter, nullptr);
}
