/*
 * Declares the adapter through which analytics calls reach the metrics back end. It can be used
 * through IAnalyticsAdapter; each event method builds its parameters and ends in the private
 * static Report, the video ad events by way of AdEvent. Initialize sets the profile id and so
 * belongs before the events, though they do not check for it.
 */
#pragma once

#include "engine/core/Core.h"
#include "game/integration/IAnalyticsAdapter.h"

namespace game {

// Sends every analytics operation to the event-metrics back end as one event with its
// parameters, and asks for a flush after the events that matter most.
class MetricsAdapter : public engine::Component, public IAnalyticsAdapter {
public:
    // Does nothing while no MetricsSdk exists; the settings are not read.
    void Initialize(const IntegrationSettings& settings) override;
    void VideoAdsAvailable(const std::string& adType, const std::string& placement,
                           const std::string& result) override;
    void VideoAdsStared(const std::string& adType, const std::string& placement,
                        const std::string& result) override;
    void VideoAdsWatch(const std::string& adType, const std::string& placement,
                       const std::string& result) override;
    void RateUs(const std::string& showReason, int32_t rateResult) override;
    // A null levelInfo is allowed: the event then goes out with the game mode alone.
    void LevelStart(const LevelInfo* levelInfo, const std::string& gameMode) override;
    void LevelFinish(const LevelInfo* levelInfo, const std::string& gameMode,
                     const std::string& result, int32_t time, int32_t progress,
                     int32_t continueCount) override;
    // Either record may be null, and its keys are then left out.
    void StageStart(const LevelInfo* levelInfo, const StageInfo* stageInfo) override;
    void StageFinish(const LevelInfo* levelInfo, const StageInfo* stageInfo,
                     const std::string& result, int32_t time, int32_t progress,
                     int32_t continueCount) override;
    void Tutorial(const std::string& stepName) override;
    void Technical(const std::string& stepName, bool firstStart) override;
    void LevelUp(int32_t level) override;
    void Errors(const std::string& type, const std::string& place,
                const std::string& errorName) override;
    void SkinUnlock(const std::string& skinType, const std::string& skinName,
                    const std::string& skinRarity, const std::string& unlockType) override;
    // sendInstant flushes the whole buffer, not just this event.
    void CustomEvent(const std::string& action, const EventParams& eventParams,
                     bool sendInstant) override;
    void ShopEvent(const std::string& action, const std::string& category,
                   const std::string& itemId, const std::string& value, int32_t progress,
                   const std::string& reason, int32_t levelCount, int32_t time,
                   int32_t throws) override;
    void OpenWindowEvent(const std::string& windowId, int32_t levelCount, int32_t time,
                         int32_t throws) override;

private:
    // Adds the connection state to the three values; the name picks which of the video ad events
    // is sent.
    void AdEvent(const char* name, const std::string& adType, const std::string& placement,
                 const std::string& result);
    // Static because it needs only MetricsSdk::Instance; does nothing while that is null.
    static void Report(std::string_view name, const EventParams& params, bool flush);
};

}  // namespace game
