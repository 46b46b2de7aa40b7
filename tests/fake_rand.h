// Replaces the C library's rand in a test binary: each call returns the next queued raw value
// (0 ... RAND_MAX), and fails the test when the queue is empty.
#pragma once

#include <cstdlib>
#include <vector>

void fake_rand_queue(const std::vector<int> &raw);

// The smallest raw value whose 15-bit draw is draw, whatever the C library's RAND_MAX (glibc's
// 2^31 - 1, Windows' 32767).
inline int raw_draw(int draw)
{
    return draw * (RAND_MAX / 32768 + 1);
}
int fake_rand_calls();
