/*
 * One shared linear congruential state; seeding, from the clock or a test hook, restarts it.
 */
#include "platform/random.h"
#include "platform/random_test_hooks.h"

#include <ctime>

namespace {
std::uint32_t randomState = 1;
std::time_t (*clockHook)() = nullptr;
}

int randomDraw()
{
    // Wraps modulo 2^32, and bits 16 to 30 are returned: state 1 becomes 2745024, giving 41.
    randomState = randomState * 214013u + 2531011u;
    return static_cast<int>((randomState >> 16) & 0x7FFF);
}

void seedRandom(std::uint32_t seed)
{
    randomState = seed;
}

void seedRandomFromClock()
{
    seedRandom(static_cast<std::uint32_t>(clockHook ? clockHook() : std::time(nullptr)));
}

void setRandomClockHook(std::time_t (*clock)())
{
    clockHook = clock;
}
