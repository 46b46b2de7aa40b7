/*
 * Runs a child program over three pipes, gathers what it prints, and follows a log of drawing
 * passes by rereading it. spawn returns a Viewer that owns the process and the read ends of its
 * output pipes; read_output and wait_viewer drain these into out and err, where text accumulates
 * across calls. let_go gives up the process and pipes for wait_viewer, move assignment and the
 * destructor, and marks them released with -1.
 */
#include "processes.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

using Clock = std::chrono::steady_clock;

static double since(Clock::time_point t0)
{
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

void pause_ms(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

Viewer spawn(const std::vector<std::string> &command, const std::vector<std::string> &args,
             const std::string &input, const EnvChanges &env)
{
    int in[2], out[2], err[2];
    if (pipe(in) || pipe(out) || pipe(err))
        abort();
    Viewer v;
    v.pid = fork();
    if (v.pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        // A copy of in[1] left open here would keep the child from ever seeing the end of its own
        // input.
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
            close(fd);
        for (const auto &[name, value] : env) {
            if (value)
                setenv(name.c_str(), value, 1);
            else
                unsetenv(name.c_str());
        }
        std::vector<char *> argv;
        for (const std::string &a : command)
            argv.push_back(const_cast<char *>(a.c_str()));
        for (const std::string &a : args)
            argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        // Reached only when execvp fails; _exit skips the exit handlers and stdio buffers copied
        // from the parent.
        _exit(127);
    }
    // While the parent held a write end, reading the output could never report its end.
    close(in[0]);
    close(out[1]);
    close(err[1]);
    // The input is small enough for the pipe's buffer; closing gives the end of input.
    if (write(in[1], input.data(), input.size()) != (ssize_t)input.size())
        abort();
    close(in[1]);
    v.out_fd = out[0];
    v.err_fd = err[0];
    // drain relies on this: read returns -1 on an empty pipe instead of waiting.
    fcntl(v.out_fd, F_SETFL, O_NONBLOCK);
    fcntl(v.err_fd, F_SETFL, O_NONBLOCK);
    return v;
}

// Kills what is still running and closes what is still open.
static void let_go(Viewer &v)
{
    // The guard matters, since kill with pid -1 would signal every process it may reach.
    if (v.pid > 0) {
        kill(v.pid, SIGKILL);
        waitpid(v.pid, nullptr, 0);
    }
    for (int fd : {v.out_fd, v.err_fd})
        if (fd >= 0)
            close(fd);
    v.pid = v.out_fd = v.err_fd = -1;
}

Viewer::Viewer(Viewer &&other) noexcept
{
    *this = std::move(other);
}

Viewer &Viewer::operator=(Viewer &&other) noexcept
{
    if (this != &other) {
        let_go(*this);
        pid = other.pid;
        out_fd = other.out_fd;
        err_fd = other.err_fd;
        out = std::move(other.out);
        err = std::move(other.err);
        window = std::move(other.window);
        // Otherwise the destructor of other would kill the child that now belongs here.
        other.pid = other.out_fd = other.err_fd = -1;
    }
    return *this;
}

Viewer::~Viewer()
{
    let_go(*this);
}

static void drain(Viewer &v)
{
    char buf[4096];
    ssize_t n;
    while ((n = read(v.out_fd, buf, sizeof buf)) > 0)
        v.out.append(buf, n);
    while ((n = read(v.err_fd, buf, sizeof buf)) > 0)
        v.err.append(buf, n);
}

Ended wait_viewer(Viewer &v, double seconds)
{
    Ended e;
    int st = 0;
    auto t0 = Clock::now();
    pid_t done = 0;
    // Draining while waiting keeps a child with much output from blocking on a full pipe and never
    // ending.
    while ((done = waitpid(v.pid, &st, WNOHANG)) == 0 && since(t0) < seconds) {
        drain(v);
        pause_ms(10);
    }
    if (done == 0) {
        kill(v.pid, SIGKILL);
        waitpid(v.pid, &st, 0);
    } else if (WIFEXITED(st)) {
        e.status = WEXITSTATUS(st);
    }
    // Already reaped, so let_go must not signal this number, which the system may reuse.
    v.pid = -1;
    // Picks up what was printed between the last poll and the end.
    drain(v);
    let_go(v);
    e.out = v.out;
    e.err = v.err;
    return e;
}

std::string shell(const std::string &cmd, int *status)
{
    std::string out;
    FILE *p = popen(cmd.c_str(), "r");
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, n);
    int st = pclose(p);
    if (status)
        *status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return out;
}

void read_output(Viewer &v, const std::string &until, double seconds)
{
    auto t0 = Clock::now();
    drain(v);
    // Searches all output gathered so far, so text from before the call also counts.
    while (v.out.find(until) == std::string::npos && since(t0) < seconds) {
        pause_ms(10);
        drain(v);
    }
}

std::string temp_folder()
{
    const char *tmp = getenv("TMPDIR");
    return tmp && *tmp ? tmp : "/tmp";
}

std::string pass_log_path()
{
    std::string path = temp_folder() + "/roessler-passesXXXXXX";
    // Creates the file and replaces the X's in path itself, so the log starts empty, at zero
    // passes.
    int fd = mkstemp(path.data());
    if (fd < 0)
        abort();
    close(fd);
    return path;
}

std::vector<long> logged_passes(const std::string &log)
{
    std::vector<long> faults;
    std::ifstream in(log);
    std::string word;
    long f;
    while (in >> word >> f)
        faults.push_back(f);
    return faults;
}

int passes_drawn(const std::string &log)
{
    return (int)logged_passes(log).size();
}

bool await_passes(const std::string &log, int n, double seconds, double poll_ms)
{
    auto t0 = Clock::now();
    while (passes_drawn(log) < n) {
        if (since(t0) > seconds)
            return false;
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(poll_ms));
    }
    return true;
}

long status_kib(pid_t pid, const std::string &key)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string word;
    long kib = -1;
    // The key includes its colon: for "VmRSS: 5120 kB", "VmRSS:" gives 5120; a key not found
    // leaves -1.
    while (in >> word)
        if (word == key && in >> kib)
            break;
    return kib;
}
