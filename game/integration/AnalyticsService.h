/*
 * Declares the component through which the game reports its events, and the state it keeps between
 * calls. Run has to come first, as it fills the adapter list that ForEachAdapter walks. A start
 * call opens a time that the matching finish call closes, and VideoAdsWatch leaves its best
 * candidate in members for SendVideoAdsWatch to deliver later.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "game/integration/IAnalyticsAdapter.h"
#include "game/integration/IAnalyticsService.h"
#include "game/integration/IntegrationSettings.h"

namespace game {

// The analytics front: logs every call and fans it out, in order, to the back ends' adapters.
// Run starts the back ends' launchers and builds the adapter list; calls before it reach
// nobody. Game time here is the engine's scaled clock.
class AnalyticsService : public engine::Component, public IAnalyticsService {
public:
    AnalyticsService();
    void Run(const IntegrationSettings& settings) override;
    void VideoAdsAvailable(const std::string& adType, const std::string& placement,
                           const std::string& result) override;
    void VideoAdsStarted(const std::string& adType, const std::string& placement,
                         const std::string& result) override;
    // A higher priority wins over a lower one while a report is waiting; a banner is passed on at
    // once whatever its priority.
    void VideoAdsWatch(const std::string& adType, const std::string& placement,
                       const std::string& result, int32_t priority) override;
    void RateUs(const std::string& showReason, int32_t rateResult) override;
    void LevelStart(const LevelInfo* levelInfo, const std::string& gameMode) override;
    // The time is not a parameter: it is worked out from LevelStart and is -1 when no start is
    // open.
    void LevelFinish(const LevelInfo* levelInfo, const std::string& gameMode,
                     const std::string& result, int32_t progress, int32_t continueCount) override;
    void StageStart(const LevelInfo* levelInfo, const StageInfo* stageInfo) override;
    void StageFinish(const LevelInfo* levelInfo, const StageInfo* stageInfo,
                     const std::string& result, int32_t progress, int32_t continueCount) override;
    void Tutorial(const std::string& stepName) override;
    void Technical(const std::string& stepName, bool firstStart) override;
    void LevelUp(int32_t level) override;
    void Errors(const std::string& type, const std::string& place,
                const std::string& errorName) override;
    void SkinUnlock(const std::string& skinType, const std::string& skinName,
                    const std::string& skinRarity, const std::string& unlockType) override;
    void CustomEvent(const std::string& action, const EventParams& eventParams,
                     bool sendInstant) override;
    void ShopEvent(const std::string& action, const std::string& category,
                   const std::string& itemId, const std::string& value, int32_t progress,
                   const std::string& reason, int32_t levelCount, int32_t time,
                   int32_t throws) override;
    void OpenWindowEvent(const std::string& windowId, int32_t levelCount, int32_t time,
                         int32_t throws) override;

    const std::vector<IAnalyticsAdapter*>& adapters() const { return _adapters; }

private:
    template <class F>
    void ForEachAdapter(F&& f) {
        for (IAnalyticsAdapter* a : _adapters)
            f(*a);
    }
    // Runs once per wait, delivers the stored names and then clears the pending state.
    void SendVideoAdsWatch();
    // Whole seconds since the start in `startTime`, which then closes; -1 if none was open.
    static int32_t Elapsed(int32_t& startTime);

    // Not owned here: these point to components added to this game object. Empty until Run.
    std::vector<IAnalyticsAdapter*> _adapters;
    IntegrationSettings _settings;
    // The best ad watch of the current wait; meaningful only while _sendPending is set.
    std::string _adType, _placement, _result;
    // Priority of the waiting report, 0 when none waits.
    int32_t _priority = 0;
    // Whole seconds of game time at the open start, -1 when none is open.
    int32_t _levelStartTime = -1;
    int32_t _stageStartTime = -1;
    bool _sendPending = false;
};

}  // namespace game
