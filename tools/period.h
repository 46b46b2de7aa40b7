// What the stored trajectory does: how many distinct values the local maxima of x take. One for a
// simple loop, two after the first period doubling, four after the second; on the chaotic
// attractor, as many as there are peaks.
#pragma once

#include <string>

int distinct_x_maxima();

// The count in words for a label: "period 1", "period 2", ... or "chaos".
std::string period_name(int maxima);
