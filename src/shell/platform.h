// What each platform's folder (src/x11/, src/windows/, src/web/) defines for the shell.
#ifndef ROESSLER_PLATFORM_H
#define ROESSLER_PLATFORM_H

// Sets the C library's allocator to keep the GL driver's buffers between passes, where that
// matters (glibc's); elsewhere nothing.
void keep_memory();

#endif
