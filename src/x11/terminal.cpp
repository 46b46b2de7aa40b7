// A terminal opened for the viewer alone (the menu's "Choose c" runs x-terminal-emulator -e
// roessler) closes the moment the viewer ends, and what it printed goes with it: a refused c or an
// error would never be read. The viewer is then its terminal's session leader, which it never is
// when a shell started it. An end with a failure status there says so and waits for Enter, whoever
// calls exit (the toolkit's errors too: glibc's on_exit hands the status to its handlers); the
// status is the same either way. Started from a shell, or without a terminal, nothing waits.
#include <cstdio>
#include <cstdlib>
#include <termios.h>
#include <unistd.h>

static void await_enter(int status, void *)
{
    if (status == 0 || getsid(0) != getpid() || !isatty(STDIN_FILENO))
        return;
    FILE *tty = fopen("/dev/tty", "r+e");
    if (!tty)
        return;
    (void)fflush(stdout);
    (void)fputs("\nPress Enter to close this window.", tty);
    if (fflush(tty) == 0) {
        (void)tcflush(fileno(tty), TCIFLUSH); // what was typed before the end is not the answer
        int c;
        do
            c = getc(tty);
        while (c != '\n' && c != EOF);
    }
    (void)fclose(tty);
}

// Before main, so that every end passes here.
__attribute__((constructor)) static void watch_end()
{
    (void)on_exit(await_enter, nullptr);
}
