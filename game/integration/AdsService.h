#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "game/integration/IAdNetwork.h"
#include "game/integration/IAdsService.h"
#include "game/integration/IntegrationSettings.h"

namespace game {

class GameController;
class IAnalyticsService;

// Keeps one interstitial and one rewarded advertisement loaded on the ad network, shows them
// on request under the pacing rules, shows and hides the banner, freezes and mutes the game
// while an advertisement is brought up, and reports revenue, watch counts and every request's
// outcome. Game time here is the engine's scaled clock.
class AdsService : public engine::Component, public IAdsService {
public:
    static constexpr const char* REWARDED = "rewarded";
    static constexpr const char* INTERSTITIAL = "interstitial";
    static constexpr const char* BANNER = "banner";
    static constexpr const char* CLICKED = "clicked";
    static constexpr const char* WATCHED = "watched";
    static constexpr const char* CANCELED = "canceled";
    static constexpr const char* SUCCESS = "success";
    static constexpr const char* START = "start";
    static constexpr const char* NOT_AVAILABLE = "not_available";
    static constexpr const char* GAME = "game";

    // What the service is built on: the network it drives and the analytics service its
    // delayed start runs (may be null).
    AdsService(IAdNetwork& network, IAnalyticsService* analytics);

    // Set by its integration package: the game whose bus hears of ready advertisements and
    // whose analytics record counts the ones watched.
    GameController* game = nullptr;

    std::vector<int32_t> adCountForReporting_d0{70, 140, 220};
    std::vector<int32_t> adCountForReporting_d7{100, 300, 550};

    void Run(const IntegrationSettings& settings) override;
    bool IsInterstitialVideoReady() override;
    bool IsRewardVideoReady() override;
    bool ShowVideo(bool rewarded, const std::string& placement,
                   std::function<void()> rewardCallback, bool ignoreTimeout) override;
    void ShowBanner() override;
    void HideBanner() override;
    void SetAdsEnabled(bool enabled) override;
    bool AdsEnabled() const override { return _adsEnabled; }
    const std::function<void()>& OnAdNotReady() const override { return _onAdNotReady; }
    void SetOnAdNotReady(std::function<void()> callback) override {
        _onAdNotReady = std::move(callback);
    }
    engine::Signal<bool>& OnMuteGame() override { return _onMuteGame; }
    const std::function<bool()>& AdShowFunc() const override;
    void SetAdShowFunc(std::function<bool()> predicate) override {
        _adShowFunc = std::move(predicate);
    }
    void LoadInterstitial() override;
    void LoadRewardedAd() override;
    void CreteBanner() override;
    WatchSignal& OnVideoAdsWatch() override { return _onVideoAdsWatch; }
    AdSignal& OnVideoAdsStarted() override { return _onVideoAdsStarted; }
    AdSignal& OnVideoAdsAvailable() override { return _onVideoAdsAvailable; }
    bool IsAdRunning() const override { return _isAdRunning; }
    void ReportAd() override;

    float lastInterstitialTime() const { return _lastInterstitialTime; }

private:
    std::string _revenueLine;  // the revenue event's log text, kept from event to event
    engine::Coroutine DelayedStart();
    engine::Coroutine StartUpSequence();
    void OnSdkInitializedEvent();
    void VideoAdStateChanged(bool watching);
    void RaiseReady(bool ready);
    void OnAdRevenuePaid(const char* kind, const AdInfo& info);
    void SubscribeInterstitial();
    void SubscribeRewarded();
    void SubscribeBanner();
    void FailInterstitialPacing(float now, bool ignoreTimeout);

    IAdNetwork& _network;
    IAnalyticsService* _analytics;
    IntegrationSettings _settings;
    float _lastInterstitialTime = 0;
    std::string _placement;
    bool _videoAdClicked = false;
    std::function<void()> _rewardCallback;
    bool _rewardReceived = false;
    bool _isAdRunning = false;
    bool _adsEnabled = true;

    engine::Signal<bool> _onMuteGame;
    std::function<void()> _onAdNotReady;
    std::function<bool()> _adShowFunc;
    WatchSignal _onVideoAdsWatch;
    AdSignal _onVideoAdsStarted;
    AdSignal _onVideoAdsAvailable;
};

}  // namespace game
