/*
 * Lets the attribution back end sit in the service's adapter list while ignoring the events that
 * pass through it. Initialize does the one piece of work, and the event methods have empty bodies
 * so that the service can call each adapter alike. Milestones reach this back end by another way,
 * through ReportToAttribution.
 */
#pragma once

#include "engine/core/Core.h"
#include "game/integration/IAnalyticsAdapter.h"

namespace game {

// The attribution back end only takes its session setting from here; no event reaches it
// through the analytics service.
class AttributionAdapter : public engine::Component, public IAnalyticsAdapter {
public:
    // Has an effect only if AttributionSdk::Instance exists by now, so the back end has to be
    // created first.
    void Initialize(const IntegrationSettings& settings) override;
    void VideoAdsAvailable(const std::string&, const std::string&, const std::string&) override {}
    void VideoAdsStared(const std::string&, const std::string&, const std::string&) override {}
    void VideoAdsWatch(const std::string&, const std::string&, const std::string&) override {}
    void RateUs(const std::string&, int32_t) override {}
    void LevelStart(const LevelInfo*, const std::string&) override {}
    void LevelFinish(const LevelInfo*, const std::string&, const std::string&, int32_t, int32_t,
                     int32_t) override {}
    void StageStart(const LevelInfo*, const StageInfo*) override {}
    void StageFinish(const LevelInfo*, const StageInfo*, const std::string&, int32_t, int32_t,
                     int32_t) override {}
    void Tutorial(const std::string&) override {}
    void Technical(const std::string&, bool) override {}
    void LevelUp(int32_t) override {}
    void Errors(const std::string&, const std::string&, const std::string&) override {}
    void SkinUnlock(const std::string&, const std::string&, const std::string&,
                    const std::string&) override {}
    // The instant-send flag is ignored along with the event, as nothing is sent from here.
    void CustomEvent(const std::string&, const EventParams&, bool) override {}
    void ShopEvent(const std::string&, const std::string&, const std::string&, const std::string&,
                   int32_t, const std::string&, int32_t, int32_t, int32_t) override {}
    void OpenWindowEvent(const std::string&, int32_t, int32_t, int32_t) override {}
};

}  // namespace game
