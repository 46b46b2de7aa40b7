// The C library declares rand noexcept (throw()) for C++, so the replacement does too.
#include "fake_rand.h"

#include <deque>
#include <gtest/gtest.h>

static std::deque<int> queued;
static int calls;

void fake_rand_queue(const std::vector<int> &raw)
{
    queued.assign(raw.begin(), raw.end());
    calls = 0;
}

int fake_rand_calls()
{
    return calls;
}

extern "C" int rand(void) noexcept
{
    calls++;
    if (queued.empty()) {
        ADD_FAILURE() << "rand called with no draw queued";
        return 0;
    }
    int r = queued.front();
    queued.pop_front();
    return r;
}
