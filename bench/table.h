// The rows that both benchmark programs print into scripts/bench's one table.
#pragma once

#include <cstdio>
#include <string>

// figure | measured | target | verdict ("ok", "MISS", or blank without a target)
inline void row(const std::string &figure, const std::string &measured,
                const std::string &target = "", int met = -1)
{
    printf("| %-52s | %-22s | %-16s | %-4s |\n", figure.c_str(), measured.c_str(), target.c_str(),
           met < 0 ? ""
           : met   ? "ok"
                   : "MISS");
}

inline std::string fmt(const char *f, double v)
{
    char buf[64];
    snprintf(buf, sizeof buf, f, v);
    return buf;
}
