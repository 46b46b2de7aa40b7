// The replacements are declared as the C library declares them: noexcept with glibc, plain with
// mingw-w64's and the web's. srand is replaced too, since a static C library keeps the two in one
// object; fixed draws leave the seed nothing to do.
#include "draws.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

static std::vector<int> queued;
static size_t taken;
static int calls;

void queue_raw(const std::vector<int> &raw)
{
    queued = raw;
    taken = 0;
    calls = 0;
}

void queue_draws(const std::vector<int> &draws)
{
    std::vector<int> raw;
    for (int d : draws)
        raw.push_back(raw_draw(d));
    queue_raw(raw);
}

int rand_calls()
{
    return calls;
}

static void draws_from_environment()
{
    const char *p = getenv("ROESSLER_TEST_DRAWS");
    char *end = nullptr;
    std::vector<int> draws;
    for (; p && *p; p = *end == ',' ? end + 1 : nullptr)
        draws.push_back((int)strtol(p, &end, 10));
    queue_draws(draws);
}

extern "C" int rand(void) noexcept(noexcept(rand()))
{
    if (queued.empty())
        draws_from_environment();
    if (queued.empty()) {
        (void)fprintf(stderr, "rand: no draws queued and no ROESSLER_TEST_DRAWS\n");
        abort();
    }
    calls++;
    return queued[std::min(taken++, queued.size() - 1)];
}

extern "C" void srand(unsigned seed) noexcept(noexcept(srand(0)))
{
    (void)seed;
}
