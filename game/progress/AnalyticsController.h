#pragma once

#include <string>

namespace game {

class AnalyticsData;
class GameController;

// Milestone events that go straight to the three analytics back ends (analytics, attribution,
// event metrics) rather than through the analytics service: play time here, merge results
// from the milestone controller. Each milestone is flagged in the analytics record before it
// is sent, so a send is never repeated, and the record is written right after.
class AnalyticsController {
public:
    static constexpr int kDaySeconds = 86400;

    // "Playtime_1000", "Playtime_1800" or "Playtime_2300".
    static void ReportPlayTime(GameController& game, int achievedPlayTime);
    // Sends a bare event name to the three back ends, then saves the game's analytics record.
    static void ReportMilestone(GameController& game, const std::string& eventType);
    // Whether now lies within the first 86400 seconds after the first start.
    static bool IsFirstDay(const AnalyticsData& data);
};

}  // namespace game
