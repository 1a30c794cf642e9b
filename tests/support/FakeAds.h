#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/integration/IAdsService.h"

namespace game {

// An ad service for flow tests: the test says whether a rewarded advertisement is ready, and
// ends the one being shown, watched to the end or not.
class FakeAds : public IAdsService {
public:
    bool rewardedReady = false;
    std::vector<std::string> placements;  // every request, in order
    bool showing = false;
    bool adsEnabled = true;

    // Sets the ready state and tells the game, as a loaded or spent advertisement does.
    void SetRewardedReady(bool ready);
    // Ends the advertisement on the screen; a full watch grants the reward.
    void FinishRewarded(bool watchedToTheEnd);

    bool IsInterstitialVideoReady() override { return false; }
    bool IsRewardVideoReady() override { return rewardedReady; }
    bool ShowVideo(bool rewarded, const std::string& placement,
                   std::function<void()> rewardCallback, bool ignoreTimeout) override;
    void ShowBanner() override {}
    void HideBanner() override {}
    void SetAdsEnabled(bool enabled) override { adsEnabled = enabled; }
    bool AdsEnabled() const override { return adsEnabled; }
    engine::Signal<bool>& OnMuteGame() override { return _mute; }

    // The rest of the contract: nothing to load, nothing counted.
    void Run(const IntegrationSettings&) override {}
    const std::function<void()>& OnAdNotReady() const override { return _notReady; }
    void SetOnAdNotReady(std::function<void()> callback) override {
        _notReady = std::move(callback);
    }
    const std::function<bool()>& AdShowFunc() const override { return _showFunc; }
    void SetAdShowFunc(std::function<bool()> predicate) override {
        _showFunc = std::move(predicate);
    }
    void LoadInterstitial() override {}
    void LoadRewardedAd() override {}
    void CreteBanner() override {}
    WatchSignal& OnVideoAdsWatch() override { return _watch; }
    AdSignal& OnVideoAdsStarted() override { return _started; }
    AdSignal& OnVideoAdsAvailable() override { return _available; }
    bool IsAdRunning() const override { return showing; }
    void ReportAd() override {}

private:
    std::function<void()> _reward;
    std::function<void()> _notReady;
    std::function<bool()> _showFunc;
    engine::Signal<bool> _mute;
    WatchSignal _watch;
    AdSignal _started, _available;
};

}  // namespace game
