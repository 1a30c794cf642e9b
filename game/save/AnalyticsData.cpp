#include "game/save/AnalyticsData.h"

#include <algorithm>
#include <string>

#include "engine/core/Core.h"

namespace game {

std::vector<bool>& AnalyticsData::achievedNumbers() {
    if (!_achievedNumbers) _achievedNumbers.emplace(ACHIEVED_NUMBERS_COUNT, false);
    return *_achievedNumbers;
}

SaveDictionary<int32_t, bool>& AnalyticsData::adsWatched() {
    if (!_adsWatched) {
        _adsWatched.emplace();
        for (int32_t count : {70, 100, 140, 220, 300, 550})
            _adsWatched->Add(count, false);
    }
    return *_adsWatched;
}

void AnalyticsData::Log() {
    const std::vector<bool>& achieved = achievedNumbers();
    for (size_t i = 0; i < achieved.size(); ++i) {
        // A stored array may be longer than nine: past 2^30 the number leaves 32 bits, so it
        // is printed from 64-bit arithmetic rather than wrapped.
        unsigned long long number = 2048ull << std::min<size_t>(i, 50);
        engine::Log::Info("cube" + std::to_string(number) + " = " +
                          (achieved[i] ? "True" : "False"));
    }
}

}  // namespace game
