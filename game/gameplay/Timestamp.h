#pragma once

#include <chrono>
#include <optional>

namespace game {

// The current UNIX time in whole seconds, for the records that store dates.
class Timestamp {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // Seconds from 1970-01-01 00:00:00 UTC to now, fractions cut off.
    static int get();
    static int FromTimePoint(TimePoint t);

    // Tests fix "now"; nullopt goes back to the system clock.
    static void SetNowOverride(std::optional<TimePoint> now);
};

}  // namespace game
