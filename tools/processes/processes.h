// Starting the viewer (or another program) as a child process, reading what it prints, waiting for
// its end, and the log of drawing passes that the test preload library writes: for the end-to-end
// tests and the benchmarks.
#pragma once

#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

struct Ended {
    int status = -1; // exit status, or -1 if killed by a signal or still running at the deadline
    std::string out, err;
};

// Environment changes for the child: a value sets the variable, nullptr unsets it.
using EnvChanges = std::map<std::string, const char *>;

// A started program. One that a test leaves running (an ASSERT that failed before its end) is
// killed and reaped, and its pipes closed, when the test lets go of it.
struct Viewer {
    pid_t pid = -1;
    int out_fd = -1, err_fd = -1;
    std::string out, err;
    std::string window; // X window id, once found

    Viewer() = default;
    Viewer(Viewer &&other) noexcept;
    Viewer &operator=(Viewer &&other) noexcept;
    Viewer(const Viewer &) = delete;
    Viewer &operator=(const Viewer &) = delete;
    ~Viewer();
};

// Starts command with the given arguments, standard input and environment changes.
Viewer spawn(const std::vector<std::string> &command, const std::vector<std::string> &args,
             const std::string &input = "", const EnvChanges &env = {});

// Waits up to seconds for the viewer to end by itself; kills it if it does not.
Ended wait_viewer(Viewer &v, double seconds = 60);

// Reads what the viewer has printed so far, for up to seconds or until text appears.
void read_output(Viewer &v, const std::string &until, double seconds = 60);

// Sleeps for ms milliseconds.
void pause_ms(int ms);

// Output of a shell command, and its exit status through status.
std::string shell(const std::string &cmd, int *status = nullptr);

// Waits until log counts n passes, looking every poll_ms; false if it does not by then.
bool await_passes(const std::string &log, int n, double seconds = 60, double poll_ms = 20);

// A figure in KiB from the process's /proc status: "VmRSS:" (resident), "VmHWM:" (its peak).
long status_kib(pid_t pid, const std::string &key);

// The folder for temporary files: TMPDIR, or /tmp when it is not set.
std::string temp_folder();

// The file of passes drawn, one line each, that the test preload library writes.
std::string pass_log_path();
int passes_drawn(const std::string &log);
// The minor page faults of the process at the end of each pass logged so far.
std::vector<long> logged_passes(const std::string &log);
