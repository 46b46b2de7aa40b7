// A console that Windows opened for the viewer alone (started from Explorer) closes the moment
// the process ends, and what it printed goes with it: a refused c or an error would never be read.
// The link wraps exit (-Wl,--wrap=exit), so every end comes here: one with a failure status, on a
// console that a person sees and that is the viewer's alone, says so and waits for Enter first.
// Anywhere else nobody may be there to press it: a console of the user's own (a shell is on it
// too), one without a window (CREATE_NO_WINDOW, as scheduled tasks and services start programs),
// none at all (DETACHED_PROCESS), handles redirected elsewhere, or a pseudo-console, whose window
// is never shown. There nothing waits; the status is the same either way.
#include <windows.h>
#include <cstdio>

// The names are the linker's: __wrap_ and __real_ with the wrapped symbol.
// NOLINTBEGIN(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
extern "C" [[noreturn]] void __real_exit(int status);

// Explorer's double-click: the only process on a console whose window shows, with the standard
// handles on that console.
static bool console_of_its_own()
{
    static const DWORD handles[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
    DWORD processes[2], mode;
    HWND window = GetConsoleWindow();

    if (GetConsoleProcessList(processes, 2) != 1 || !window || !IsWindowVisible(window))
        return false;
    for (DWORD handle : handles)
        if (!GetConsoleMode(GetStdHandle(handle), &mode))
            return false;
    return true;
}

// Says so on the console's own screen, then waits for Enter there, whatever was typed before the
// end.
static void await_enter()
{
    static const char prompt[] = "\nPress Enter to close this window.";
    HANDLE out = CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE,
                             FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    HANDLE in = CreateFileA("CONIN$", GENERIC_READ | GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    char c = 0;
    DWORD done = 0;

    if (out != INVALID_HANDLE_VALUE && in != INVALID_HANDLE_VALUE &&
        WriteConsoleA(out, prompt, sizeof prompt - 1, &done, nullptr)) {
        FlushConsoleInputBuffer(in);
        while (ReadConsoleA(in, &c, 1, &done, nullptr) && done == 1 && c != '\n')
            ;
    }
    if (out != INVALID_HANDLE_VALUE)
        CloseHandle(out);
    if (in != INVALID_HANDLE_VALUE)
        CloseHandle(in);
}

extern "C" [[noreturn]] void __wrap_exit(int status)
{
    (void)fflush(stdout);
    (void)fflush(stderr);
    if (status != 0 && console_of_its_own())
        await_enter();
    __real_exit(status);
}
// NOLINTEND(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
