#include "game/gameplay/Timestamp.h"

namespace game {

namespace {
std::optional<Timestamp::TimePoint> g_now;
}

int Timestamp::get() {
    return FromTimePoint(g_now ? *g_now : std::chrono::system_clock::now());
}

int Timestamp::FromTimePoint(TimePoint t) {
    // system_clock counts from the UNIX epoch; duration_cast truncates the fraction.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch());
    return static_cast<int>(seconds.count());
}

void Timestamp::SetNowOverride(std::optional<TimePoint> now) {
    g_now = now;
}

}  // namespace game
