#pragma once

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "game/integration/IAdsService.h"
#include "game/integration/IAnalyticsService.h"
#include "game/integration/IntegrationSettings.h"

namespace game {

// Stand-in for the integration package until it lands: Run gives the game an ad service that
// has no advertisement to show and remembers what it was asked (tests read `requests`).
class IntegrationSubsystem : public engine::Component, public IAdsService {
public:
    static IntegrationSubsystem* Instance;

    IntegrationSubsystem();
    ~IntegrationSubsystem() override;

    void Run() { AdsService = this; }
    IAdsService* AdsService = nullptr;
    IAnalyticsService* AnalyticsService = nullptr;

    std::vector<std::string> requests;  // placements asked for, in order
    int bannerShows = 0;

    void Run(const IntegrationSettings&) override {}
    bool IsInterstitialVideoReady() override { return false; }
    bool IsRewardVideoReady() override { return false; }
    bool ShowVideo(bool, const std::string& placement, std::function<void()>, bool) override {
        requests.push_back(placement);
        return false;
    }
    void ShowBanner() override { ++bannerShows; }
    void HideBanner() override {}
    const std::function<void()>& OnAdNotReady() const override { return _onAdNotReady; }
    void SetOnAdNotReady(std::function<void()> c) override { _onAdNotReady = std::move(c); }
    engine::Signal<bool>& OnMuteGame() override { return _onMuteGame; }
    const std::function<bool()>& AdShowFunc() const override { return _adShowFunc; }
    void SetAdShowFunc(std::function<bool()> p) override { _adShowFunc = std::move(p); }
    void LoadInterstitial() override {}
    void LoadRewardedAd() override {}
    void CreteBanner() override {}
    WatchSignal& OnVideoAdsWatch() override { return _watch; }
    AdSignal& OnVideoAdsStarted() override { return _started; }
    AdSignal& OnVideoAdsAvailable() override { return _available; }
    bool IsAdRunning() const override { return false; }
    void ReportAd() override {}

private:
    engine::Signal<bool> _onMuteGame;
    std::function<void()> _onAdNotReady;
    std::function<bool()> _adShowFunc = [] { return true; };
    WatchSignal _watch;
    AdSignal _started, _available;
};

}  // namespace game
