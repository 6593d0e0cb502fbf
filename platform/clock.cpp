// The multimedia millisecond timer and the time of day on the C++ clocks. The
// timer's zero is program start; nothing of the timer's resolution settings is kept.
#include "platform/clock.h"

#include <chrono>
#include <ctime>

namespace {
const auto programStart = std::chrono::steady_clock::now();
}

std::uint32_t timerMilliseconds()
{
    const auto elapsed = std::chrono::steady_clock::now() - programStart;
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

TimeOfDay localTimeOfDay()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_hour, local.tm_min, local.tm_sec};
}
