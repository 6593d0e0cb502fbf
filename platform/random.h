// Stands in for the C runtime's pseudo-random generator and its seeding from
// the calendar clock. One sequence for the whole program, state 1 at start,
// state x 214013 + 2531011 per draw, 15-bit results: the same values in
// every build, which the fish placement and the fires rely on.
#pragma once
#include <cstdint>

constexpr int randomDrawMaximum = 32767;

// The next value, 0 to 32767.
int randomDraw();
// Restarts the sequence from the given state.
void seedRandom(std::uint32_t seed);
// Seeds with the calendar time in whole seconds since 1970.
void seedRandomFromClock();
