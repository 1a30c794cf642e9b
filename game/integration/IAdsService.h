#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Core.h"

namespace game {

struct IntegrationSettings;

// The ad service contract: the game's only door to advertisements. Reached as
// IntegrationSubsystem::Instance->AdsService once the subsystem has run.
class IAdsService {
public:
    // adType, placement, result, priority.
    using WatchSignal =
        engine::Signal<const std::string&, const std::string&, const std::string&, int32_t>;
    // adType, placement, result.
    using AdSignal = engine::Signal<const std::string&, const std::string&, const std::string&>;

    virtual ~IAdsService() = default;

    virtual void Run(const IntegrationSettings& settings) = 0;
    virtual bool IsInterstitialVideoReady() = 0;
    virtual bool IsRewardVideoReady() = 0;
    // Returns true when an advertisement was sent to the screen. A rewarded request passes the
    // callback that grants the reward; it runs only when the advertisement was watched.
    virtual bool ShowVideo(bool rewarded, const std::string& placement,
                           std::function<void()> rewardCallback, bool ignoreTimeout) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    // Advertisements off (the developer panel's switch): no advertisement is shown, show
    // requests answer false and the banner stays hidden. On by default.
    virtual void SetAdsEnabled(bool enabled) = 0;
    virtual bool AdsEnabled() const = 0;
    // Called when a show request finds nothing loaded (may be empty).
    virtual const std::function<void()>& OnAdNotReady() const = 0;
    virtual void SetOnAdNotReady(std::function<void()> callback) = 0;
    // Raised with the new "an advertisement is being brought up" state.
    virtual engine::Signal<bool>& OnMuteGame() = 0;
    // The last veto on interstitials; unset, it answers true.
    virtual const std::function<bool()>& AdShowFunc() const = 0;
    virtual void SetAdShowFunc(std::function<bool()> predicate) = 0;
    virtual void LoadInterstitial() = 0;
    virtual void LoadRewardedAd() = 0;
    virtual void CreteBanner() = 0;
    virtual WatchSignal& OnVideoAdsWatch() = 0;
    virtual AdSignal& OnVideoAdsStarted() = 0;
    virtual AdSignal& OnVideoAdsAvailable() = 0;
    // True from a successful show request until the advertisement is displayed or fails.
    virtual bool IsAdRunning() const = 0;
    // Counts one watched advertisement towards the first-day and day-7 milestones.
    virtual void ReportAd() = 0;
};

}  // namespace game
