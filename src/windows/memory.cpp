// The memory policy of the Windows C runtime's heap is its own: the GL driver's buffers stay
// between passes there without a word from the viewer.
#include "shell/platform.h"

void keep_memory() {}
