// Linked into the test-only builds of the viewer for Windows and the web, never into the program:
// its rand gives the draws of ROESSLER_TEST_DRAWS (fixed_draws.h), so that a test can predict each
// picture. srand is replaced too, since a static C library keeps the two in one object, and the
// seed has nothing left to do.
#include "fixed_draws.h"

extern "C" int rand(void)
{
    return next_fixed_rand();
}

extern "C" void srand(unsigned seed)
{
    (void)seed;
}
