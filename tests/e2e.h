// Driving the real viewer binary as a person would: start it, read what it prints, find its window
// on the X display that the test script started, press keys, take screenshots, end it.
#pragma once

#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

#include "gl_double.h"

extern const char *const viewer_title;

struct Ended {
    int status = -1; // exit status, or -1 if killed by a signal or still running at the deadline
    std::string out, err;
};

// Environment changes for the child: a value sets the variable, nullptr unsets it.
using EnvChanges = std::map<std::string, const char *>;

struct Viewer {
    pid_t pid = -1;
    int out_fd = -1, err_fd = -1;
    std::string out, err;
    std::string window; // X window id, once found
};

// Starts the viewer with the given arguments, standard input and environment changes.
Viewer start_viewer(const std::vector<std::string> &args, const std::string &input = "",
                    const EnvChanges &env = {});

// Waits up to seconds for the viewer to end by itself; kills it if it does not.
Ended wait_viewer(Viewer &v, double seconds = 10);

// Runs the viewer to its end.
Ended run_viewer(const std::vector<std::string> &args, const std::string &input = "",
                 const EnvChanges &env = {}, double seconds = 10);

// Waits up to seconds for the viewer's window; false if it has none by then.
bool find_window(Viewer &v, double seconds = 10);

// Reads what the viewer has printed so far, for up to seconds or until text appears.
void read_output(Viewer &v, const std::string &until, double seconds = 5);

// Output of a shell command, and its exit status through status.
std::string shell(const std::string &cmd, int *status = nullptr);

// What xwininfo says of the window: "Width", "Height", "Absolute upper-left X", ...
std::map<std::string, std::string> window_info(const std::string &window);

// Presses keys in the viewer's window (xdotool key names: Left, q, Escape, ...).
void press(const Viewer &v, const std::vector<std::string> &keys);

// The window's current picture.
Image screenshot(const std::string &window);

// Polls screenshots until one equals want or seconds pass; returns the last one taken.
Image await_picture(const std::string &window, const Image &want, double seconds = 10);

// How two pictures differ, in a few words; empty when they are equal.
std::string picture_diff(const Image &got, const Image &want);

// The file of passes drawn, one line each, that the test preload library writes.
std::string pass_log_path();
int passes_drawn(const std::string &log);
