#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "game/save/SaveDictionary.h"

namespace game {

template <class Record>
struct SaveTable;

// Milestones already reported, play time and rate-us bookkeeping ("/analytics.dat").
// Fields in file order; the two collections stay absent until first asked for.
class AnalyticsData {
public:
    static constexpr int ACHIEVED_NUMBERS_COUNT = 9;  // 2048 up to 524288

    bool playTime_1000 = false;
    bool playTime_1800 = false;
    bool playTime_2300 = false;
    int32_t firstStartTimestamp = 0;  // UNIX seconds of the first start
    int32_t playTime = 0;             // whole seconds
    int32_t adsCount = 0;
    int32_t lastRateUsTimestamp = 0;
    int32_t rateUsLevel = 0;

    // Element i: the merge result 2048 * 2^i was reported. Created all false on first access.
    // A stored array is used as stored, so it may hold another number of elements.
    std::vector<bool>& achievedNumbers();
    // Advertisement-count milestones and whether each was reported. Created on first access
    // with 70, 100, 140, 220, 300 and 550, all false; a stored dictionary is used unchanged.
    SaveDictionary<int32_t, bool>& adsWatched();

    // One line per element of achievedNumbers: "cube2048 = False", ...
    void Log();

    bool operator==(const AnalyticsData&) const = default;

private:
    friend struct SaveTable<AnalyticsData>;  // the collections' members
    std::optional<std::vector<bool>> _achievedNumbers;
    std::optional<SaveDictionary<int32_t, bool>> _adsWatched;
};

}  // namespace game
