#include "period.h"

#include <algorithm>
#include <vector>

#include "shell/program_state.h"

// Distinct values among the local maxima of x over the second half of the stored trajectory,
// each refined by a parabola through the sample and its two neighbours.
int distinct_x_maxima()
{
    std::vector<double> peaks;
    for (int k = npts / 2; k < npts - 1; k++) {
        if (xx[k] > xx[k - 1] && xx[k] >= xx[k + 1]) {
            double a = xx[k - 1], b = xx[k], c = xx[k + 1];
            peaks.push_back(b + (a - c) * (a - c) / (8 * (2 * b - a - c)));
        }
    }
    std::sort(peaks.begin(), peaks.end());
    int groups = peaks.empty() ? 0 : 1;
    for (size_t i = 1; i < peaks.size(); i++)
        if (peaks[i] - peaks[i - 1] > 1e-3)
            groups++;
    return groups;
}

// The second half holds some 65 loops: a periodic orbit repeats a handful of peak values, a
// chaotic one hardly repeats any.
std::string period_name(int maxima)
{
    return maxima <= 16 ? "period " + std::to_string(maxima) : "chaos";
}
