// Fixed draws for every test, tool and benchmark that needs them: draws.cpp is the one replacement
// of the C library's rand (and srand), never part of the program. rand gives the queued raw values
// in turn, the last one repeating; with none queued, the 15-bit draws in ROESSLER_TEST_DRAWS
// (comma-separated), as the test builds of the viewer take them. With neither it ends the process.
#pragma once

#include <cstdlib>
#include <vector>

// The smallest raw value whose 15-bit draw is draw, whatever the C library's RAND_MAX (glibc's
// 2^31 - 1, Windows' 32767).
inline int raw_draw(int draw)
{
    return draw * (RAND_MAX / 32768 + 1);
}

// Sets the raw values (0 ... RAND_MAX) that rand gives, and counts its calls from 0.
void queue_raw(const std::vector<int> &raw);

// Sets the 15-bit draws that rand gives.
void queue_draws(const std::vector<int> &draws);

// How often rand was called since the last queue.
int rand_calls();
