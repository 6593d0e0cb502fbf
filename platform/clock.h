// Stands in for the multimedia millisecond timer and the system time of day.
// The timer counts from program start (not from boot), so a 32-bit float clock
// fed from it keeps millisecond precision for days.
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
