/*
 * Sends milestone names to the analytics back ends, saves the analytics record after each one, and
 * tells whether the first day of play is still running.
 */
#include "game/progress/AnalyticsController.h"

#include <cstdint>

#include "engine/core/Core.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/Timestamp.h"
#include "game/save/AnalyticsData.h"
#include "game/save/SaveController.h"

namespace game {

void AnalyticsController::ReportPlayTime(GameController& game, int achievedPlayTime) {
    ReportMilestone(game, "Playtime_" + std::to_string(achievedPlayTime));
}

void AnalyticsController::ReportMilestone(GameController& game, const std::string& eventType) {
    engine::Log::Info("[ANALYTICS] -> Milestone " + eventType);
    game.services().reports->ReportToAllBackEnds(eventType);
    // Saves whatever the record holds now, so a caller must set its milestone flag before calling.
    if (SaveController::instance) SaveController::instance->SaveAnalytics(game.analyticsData);
}

bool AnalyticsController::IsFirstDay(const AnalyticsData& data) {
    // In 64 bits: a stored timestamp may be anything, and the difference must not wrap.
    const int64_t since = int64_t{Timestamp::get()} - data.firstStartTimestamp;
    // 86399 seconds still count, 86400 do not; a clock set back before the first start gives a
    // negative value, which counts too.
    return since < kDaySeconds;
}

}  // namespace game
