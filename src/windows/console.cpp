// A console that Windows opened for the viewer alone (started from Explorer) closes the moment
// the process ends, and what it printed goes with it: a refused c or an error would never be read.
// The link wraps exit (-Wl,--wrap=exit), so every end comes here: one with a failure status, on a
// console that no other process shares, says so and waits for Enter first. Started from a console
// of the user's own (a shell is on it too), nothing waits; the status is the same either way.
#include <windows.h>
#include <cstdio>

// The names are the linker's: __wrap_ and __real_ with the wrapped symbol.
// NOLINTBEGIN(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
extern "C" [[noreturn]] void __real_exit(int status);

// Waits for Enter on the console, whatever was typed before the end.
static void await_enter()
{
    HANDLE in = CreateFileA("CONIN$", GENERIC_READ | GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    char c = 0;
    DWORD got = 0;

    if (in == INVALID_HANDLE_VALUE)
        return;
    FlushConsoleInputBuffer(in);
    while (ReadConsoleA(in, &c, 1, &got, nullptr) && got == 1 && c != '\n')
        ;
    CloseHandle(in);
}

extern "C" [[noreturn]] void __wrap_exit(int status)
{
    DWORD processes[2];

    if (status != 0 && GetConsoleProcessList(processes, 2) == 1) {
        (void)fflush(stdout);
        (void)fputs("\nPress Enter to close this window.", stderr);
        await_enter();
    }
    __real_exit(status);
}
// NOLINTEND(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
