// The replacements are declared as the C library declares them: noexcept with glibc, plain with
// the web's musl. srand is replaced too, since a static C library keeps the two in one object;
// the queued draws leave the seed nothing to do.
#include "fake_rand.h"

#include <cstdlib>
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

extern "C" int rand(void) noexcept(noexcept(rand()))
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

extern "C" void srand(unsigned seed) noexcept(noexcept(srand(0)))
{
    (void)seed;
}
