// The draws that the test-only builds of the viewer take: ROESSLER_TEST_DRAWS holds 15-bit draws,
// comma-separated, taken in turn, the last one repeating.
#pragma once

#include <cstdlib>

// The raw value of rand for the next draw: the draw in rand's top 15 bits, whatever RAND_MAX is.
inline int next_fixed_rand()
{
    static int taken;
    const char *p = getenv("ROESSLER_TEST_DRAWS");
    int draw = 0;
    for (int i = 0; p && *p && i <= taken; i++) {
        char *end;
        draw = (int)strtol(p, &end, 10);
        p = *end == ',' ? end + 1 : end;
    }
    taken++;
    return draw * (RAND_MAX / 32768 + 1);
}
