// Stands in for the multimedia millisecond timer and the system time of day.
// The timer counts from program start (not from boot), so a 32-bit float clock
// in units of two seconds fed from it stays fine: a quarter of a millisecond
// after an hour, a millisecond after four. Leaves out the timer's resolution
// settings and the date.
#pragma once
#include <cstdint>

// Milliseconds since the program started.
std::uint32_t timerMilliseconds();

struct TimeOfDay {
    int hour;
    int minute;
    int second;
};

// The local time of day of this machine (its time zone and daylight-saving time).
TimeOfDay localTimeOfDay();
