// A Windows program that starts another as programs, services and scheduled tasks do, through
// CreateProcess, for the rows under wine:
//   launch WAY SECONDS PROGRAM [ARGS ...]
// WAY is one of new-console, no-window, detached, hidden-console and redirected (a console of its
// own whose standard handles are NUL). Prints "status N" when the program ends within SECONDS, or
// "still running" when it does not (then ends it), and exits 0; 2 when it cannot start it.
#include <windows.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

struct Way {
    const char *name;
    DWORD flags;
    bool hidden, nul_handles;
};

static const Way ways[] = {
    {"new-console", CREATE_NEW_CONSOLE, false, false},
    {"no-window", CREATE_NO_WINDOW, false, false},
    {"detached", DETACHED_PROCESS, false, false},
    {"hidden-console", CREATE_NEW_CONSOLE, true, false},
    {"redirected", CREATE_NEW_CONSOLE, false, true},
};

int main(int argc, char **argv)
{
    const Way *way = nullptr;
    for (const Way &w : ways)
        if (argc > 3 && strcmp(argv[1], w.name) == 0)
            way = &w;
    if (!way) {
        fprintf(stderr, "usage: launch WAY SECONDS PROGRAM [ARGS ...]\n");
        return 2;
    }
    std::string line;
    for (int i = 3; i < argc; i++)
        line += std::string(i > 3 ? " " : "") + "\"" + argv[i] + "\"";

    STARTUPINFOA start = {};
    start.cb = sizeof start;
    if (way->hidden) {
        start.dwFlags |= STARTF_USESHOWWINDOW;
        start.wShowWindow = SW_HIDE;
    }
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE nul = INVALID_HANDLE_VALUE;
    if (way->nul_handles) {
        nul = CreateFileA("NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                          &inherit, OPEN_EXISTING, 0, nullptr);
        start.dwFlags |= STARTF_USESTDHANDLES;
        start.hStdInput = start.hStdOutput = start.hStdError = nul;
    }
    PROCESS_INFORMATION process;
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, way->nul_handles, way->flags,
                        nullptr, nullptr, &start, &process)) {
        fprintf(stderr, "launch: CreateProcess failed (%lu)\n", GetLastError());
        return 2;
    }
    DWORD status = 0;
    if (WaitForSingleObject(process.hProcess, (DWORD)atoi(argv[2]) * 1000) == WAIT_OBJECT_0 &&
        GetExitCodeProcess(process.hProcess, &status))
        printf("status %lu\n", status);
    else {
        printf("still running\n");
        TerminateProcess(process.hProcess, 99);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (nul != INVALID_HANDLE_VALUE)
        CloseHandle(nul);
    return 0;
}
