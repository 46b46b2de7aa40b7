// The GL driver allocates and frees large buffers on every drawing pass. With glibc's default
// settings they go back to the system each time and are faulted in again on the next pass:
// thousands of page faults and five to eight times the pass time. Keeping that memory makes
// turning the view smooth. Other C libraries keep their own policy.
#include <cstdlib> // defines __GLIBC__ where the C library is glibc, which nothing else here does
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "shell/platform.h"

void keep_memory()
{
#ifdef __GLIBC__
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_MMAP_THRESHOLD, 32 << 20); // glibc's largest allowed value
#endif
}
