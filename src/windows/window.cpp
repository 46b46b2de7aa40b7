// What the viewer needs of Windows beyond the toolkit: nothing. freeglut registers the window's
// class itself, and on Windows no other process can destroy the window (DestroyWindow works only
// in the thread that owns it): a close arrives as WM_CLOSE, which ends the process.
#include "shell/shell.h"

void watch_window() {}
