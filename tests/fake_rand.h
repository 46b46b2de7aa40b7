// Replaces the C library's rand in a test binary: each call returns the next queued raw value
// (0 ... RAND_MAX), and fails the test when the queue is empty.
#pragma once

#include <vector>

void fake_rand_queue(const std::vector<int> &raw);
int fake_rand_calls();
