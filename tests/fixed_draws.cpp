// Linked into roessler_fixed.exe, the test-only Windows build of the viewer, never into the
// program: its rand gives the draws of ROESSLER_TEST_DRAWS (fixed_draws.h), so that a test can
// predict each picture.
#include "fixed_draws.h"

extern "C" int rand(void)
{
    return next_fixed_rand();
}
