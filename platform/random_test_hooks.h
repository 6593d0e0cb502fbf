// Test hook of platform/random.h: a calendar clock of the test's own, so that
// draws seeded from the clock can be compared however long they take.
#pragma once

#include <ctime>

// seedRandomFromClock takes its seconds from the hook; nullptr restores the
// calendar clock.
void setRandomClockHook(std::time_t (*clock)());
