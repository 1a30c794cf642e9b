#include "game/integration/AdsService.h"

#include <algorithm>

#include "engine/math/Math.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/Timestamp.h"
#include "game/integration/AnalyticsSdk.h"
#include "game/integration/AppTrackingTransparency.h"
#include "game/integration/BackEndReport.h"
#include "game/integration/IAnalyticsService.h"
#include "game/integration/LogLine.h"
#include "game/save/SaveController.h"

namespace game {

namespace {

constexpr float kRetryDelay = 3.f;
constexpr float kStartDelay = 2.f;
constexpr int64_t kDay = 86400;

const char* Bool(bool b) {
    return b ? "True" : "False";
}

template <class... Parts>
void Log(const Parts&... parts) {
    LogInfo("[ADS] -> ", parts...);
}

}  // namespace

AdsService::AdsService(IAdNetwork& network, IAnalyticsService* analytics)
    : _network(network), _analytics(analytics) {
    // Kept from advertisement to advertisement, with room for any placement and event line.
    _placement.reserve(64);
    _revenueLine.reserve(512);
}

void AdsService::Run(const IntegrationSettings& settings) {
    Log("Service run");
    _settings = settings;
    // Back-dated by one whole delay so that the gap rule already holds: with a delay of 30 at time
    // 5 this is -25, and 5 - (-25) = 30. The first interstitial then waits only for its own delay.
    _lastInterstitialTime =
        engine::Time::time() - static_cast<float>(_settings.interstitialDelay());
    _network.sdkInitialized.AddListener(this, [this] { OnSdkInitializedEvent(); });
    // The status is ignored: start-up goes on whatever the player answers.
    AppTrackingTransparency::RequestTrackingAuthorization(
        [this](TrackingAuthorizationStatus) { StartCoroutine(DelayedStart()); }, false);
}

engine::Coroutine AdsService::DelayedStart() {
    co_await engine::WaitForSeconds(kStartDelay);
    // Analytics is run before the SDK is initialized, and so before this service subscribes to any
    // ad event.
    if (_analytics) _analytics->Run(_settings);
    _network.SetSdkKey(_settings.adSdkKey);
    _network.InitializeSdk();
}

void AdsService::OnSdkInitializedEvent() {
    Log("OnSdkInitializedEvent");
    StartCoroutine(StartUpSequence());
}

// Subscribes to each format before loading it, so that no load result is missed. When a format is
// set to load on start, the formats after it wait until it is ready; failed loads are retried
// meanwhile by the handlers.
engine::Coroutine AdsService::StartUpSequence() {
    _network.interstitialRevenuePaid.AddListener(
        this, [this](const AdInfo& a) { OnAdRevenuePaid("Interstitial", a); });
    _network.rewardedRevenuePaid.AddListener(
        this, [this](const AdInfo& a) { OnAdRevenuePaid("Rewarded", a); });
    SubscribeInterstitial();
    if (_settings.loadInterstitialOnStart) {
        LoadInterstitial();
        co_await engine::WaitUntil([this] { return IsInterstitialVideoReady(); });
    }
    SubscribeRewarded();
    if (_settings.loadRewardedOnStart) {
        LoadRewardedAd();
        co_await engine::WaitUntil([this] { return IsRewardVideoReady(); });
    }
    SubscribeBanner();
    if (_settings.createBannerOnStart) CreteBanner();
    co_await engine::WaitForFrame();
}

void AdsService::SubscribeInterstitial() {
    auto now = [] { return engine::Time::time(); };
    _network.interstitialLoaded.AddListener(
        this, [](const AdInfo&) { Log("OnInterstitialLoadedEvent"); });
    _network.interstitialLoadFailed.AddListener(this, [this](const std::string&, int code) {
        Log("Interstitial Ad Load Failed: ", code);
        Invoke(&AdsService::LoadInterstitial, kRetryDelay);
    });
    _network.interstitialDisplayed.AddListener(this, [this, now](const AdInfo&) {
        Log("OnInterstitialDisplayedEvent");
        // The game is unfrozen as soon as the ad is on screen, not when it closes, so IsAdRunning
        // covers only the time from the request to the display.
        _lastInterstitialTime = now();
        _videoAdClicked = false;
        VideoAdStateChanged(false);
    });
    _network.interstitialFailedToDisplay.AddListener(this, [this](const std::string&, int) {
        Log("OnInterstitialAdFailedToDisplayEvent");
        // ShowVideo has already frozen the game; without this the time scale would stay at 0 after
        // a failed display.
        VideoAdStateChanged(false);
        LoadInterstitial();
    });
    _network.interstitialClicked.AddListener(this, [this, now](const AdInfo&) {
        Log("OnInterstitialClickEvent");
        // Kept until the ad is hidden, where it chooses between CLICKED and WATCHED.
        _videoAdClicked = true;
        LoadInterstitial();
        _lastInterstitialTime = now();
        VideoAdStateChanged(false);
    });
    _network.interstitialHidden.AddListener(this, [this, now](const AdInfo&) {
        Log("OnInterstitialHiddenEvent");
        // Must come before the flag is cleared. The placement is the one passed to the latest
        // ShowVideo call.
        _onVideoAdsWatch.Invoke(INTERSTITIAL, _placement, _videoAdClicked ? CLICKED : WATCHED, 1);
        _videoAdClicked = false;
        ReportAd();
        LoadInterstitial();
        // Moves the start of the gap from the display to the closing of the ad.
        _lastInterstitialTime = now();
        VideoAdStateChanged(false);
    });
}

void AdsService::SubscribeRewarded() {
    auto now = [] { return engine::Time::time(); };
    _network.rewardedLoaded.AddListener(this, [this](const AdInfo&) { RaiseReady(true); });
    _network.rewardedLoadFailed.AddListener(this, [this](const std::string&, int code) {
        Log("Rewarded Ad Load Failed: ", code);
        RaiseReady(false);
        Invoke(&AdsService::LoadRewardedAd, kRetryDelay);
    });
    _network.rewardedFailedToDisplay.AddListener(this, [this](const std::string&, int) {
        RaiseReady(false);
        VideoAdStateChanged(false);
        LoadRewardedAd();
    });
    _network.rewardedDisplayed.AddListener(this, [this, now](const AdInfo&) {
        // Rewarded ads share this time with interstitials, so watching one also puts off the next
        // interstitial.
        _lastInterstitialTime = now();
        RaiseReady(false);
        _videoAdClicked = false;
        VideoAdStateChanged(false);
    });
    _network.rewardedClicked.AddListener(this, [this, now](const AdInfo&) {
        _lastInterstitialTime = now();
        VideoAdStateChanged(false);
    });
    _network.rewardedReceivedReward.AddListener(
        this, [this, now](const AdInfo&, const std::string&, int) {
            RaiseReady(false);
            ReportAd();
            _rewardReceived = true;
            // A copy: the reward may start another request, which replaces the callback.
            if (auto reward = _rewardCallback) reward();
            _lastInterstitialTime = now();
        });
    _network.rewardedHidden.AddListener(this, [this, now](const AdInfo&) {
        // An ad that gave its reward is reported as CLICKED, one without as CANCELED. This relies
        // on the reward signal arriving before the hidden one.
        _onVideoAdsWatch.Invoke(REWARDED, _placement, _rewardReceived ? CLICKED : CANCELED, 1);
        _rewardReceived = false;
        RaiseReady(false);
        LoadRewardedAd();
        _lastInterstitialTime = now();
        VideoAdStateChanged(false);
    });
}

void AdsService::SubscribeBanner() {
    _network.bannerLoaded.AddListener(this, [this](const AdInfo&) {
        if (_settings.autoShowBannerOnStart)
            Invoke(&AdsService::ShowBanner, _settings.autoShowBannerDelay);
    });
    _network.bannerLoadFailed.AddListener(this, [this](const std::string&, int code) {
        Log("Banner Ad Load Failed: ", code);
        Invoke(&AdsService::CreteBanner, kRetryDelay);
    });
}

void AdsService::RaiseReady(bool ready) {
    if (game) game->events.adReadyStateChanged.Invoke(ready);
}

// ---------------------------------------------------------------------------------------------

bool AdsService::IsInterstitialVideoReady() {
    return _network.IsInterstitialReady(_settings.InterstitialAdUnitId);
}

bool AdsService::IsRewardVideoReady() {
    return _network.IsRewardedAdReady(_settings.RewardedAdUnitId);
}

void AdsService::LoadInterstitial() {
    _network.LoadInterstitial(_settings.InterstitialAdUnitId);
}

void AdsService::LoadRewardedAd() {
    _network.LoadRewardedAd(_settings.RewardedAdUnitId);
}

void AdsService::CreteBanner() {
    _network.CreateBanner(_settings.BannerAdUnitId, BannerPosition::BottomCenter);
}

void AdsService::ShowBanner() {
    // Also covers the delayed call made after a banner has loaded: if advertisements were turned
    // off in between, nothing is shown.
    if (!_adsEnabled) return;
    Log("Show Banner");
    _network.ShowBanner(_settings.BannerAdUnitId);
}

void AdsService::HideBanner() {
    Log("Hide Banner");
    _network.HideBanner(_settings.BannerAdUnitId);
}

// Turning advertisements off hides the banner at once, while videos are refused in ShowVideo.
// Turning them on does not bring the banner back; that takes a ShowBanner call.
void AdsService::SetAdsEnabled(bool enabled) {
    if (enabled == _adsEnabled) return;
    _adsEnabled = enabled;
    Log("Advertisements ", enabled ? "on" : "off");
    if (!enabled) HideBanner();
}

const std::function<bool()>& AdsService::AdShowFunc() const {
    // Static because a reference is returned, which must outlive the call.
    static const std::function<bool()> always = [] { return true; };
    return _adShowFunc ? _adShowFunc : always;
}

// Mutes and freezes the game, or undoes both. Repeated calls with false leave the same state but
// signal OnMuteGame each time, and they set the time scale to 1 whatever it was before. Game time
// stands still while the scale is 0.
void AdsService::VideoAdStateChanged(bool watching) {
    LogInfo("Video ad state changed: watching = ", Bool(watching));
    _network.SetMuted(watching);
    _onMuteGame.Invoke(watching);
    engine::Time::SetTimeScale(watching ? 0.f : 1.f);
    _isAdRunning = watching;
}

bool AdsService::ShowVideo(bool rewarded, const std::string& placement,
                           std::function<void()> rewardCallback, bool ignoreTimeout) {
    // Replaces the callback of an earlier request, even if this one is then refused. A true result
    // means only that the network was asked to show the ad; the reward comes later by signal.
    _rewardCallback = std::move(rewardCallback);
    _placement = placement;
    Log("Try show video ad: placement:", placement, " | rewarded: ", Bool(rewarded));
    if (!_adsEnabled) {
        Log("Fail: ADVERTISEMENTS ARE OFF");
        _rewardCallback = nullptr;
        return false;
    }
    // Rewarded ads skip the pacing rules, so ignoreTimeout has no effect on them.
    if (rewarded) {
        if (IsRewardVideoReady()) {
            _onVideoAdsAvailable.Invoke(REWARDED, placement, SUCCESS);
            _onVideoAdsStarted.Invoke(REWARDED, placement, START);
            // Frozen before the network is called, so that a display or failure signal raised
            // inside that call can still unfreeze the game.
            VideoAdStateChanged(true);
            _network.ShowRewardedAd(_settings.RewardedAdUnitId, placement);
            return true;
        }
        if (_onAdNotReady) _onAdNotReady();
        Log("Fail: REWARDED IS NOT READY");
        _onVideoAdsAvailable.Invoke(REWARDED, placement, NOT_AVAILABLE);
        return false;
    }

    const float now = engine::Time::time();
    const float last = _lastInterstitialTime;
    // With a delay of 30 and the last ad at 100, a request at 120 fails and one at 130 passes.
    // ignoreTimeout lifts only this rule, not the first-show delay or the veto.
    const bool gap = last <= 0 || now - last >= static_cast<float>(_settings.interstitialDelay()) ||
                     ignoreTimeout;
    // The veto is asked only once the first-show rule holds.
    const bool first =
        now >= static_cast<float>(_settings.firstInterstitialDelay()) && AdShowFunc()();
    // A refusal for pacing is only logged: it raises no availability event and does not call
    // OnAdNotReady, unlike an ad that is not loaded.
    if (!gap || !first) {
        FailInterstitialPacing(now, ignoreTimeout);
        return false;
    }
    if (IsInterstitialVideoReady()) {
        _onVideoAdsAvailable.Invoke(INTERSTITIAL, placement, SUCCESS);
        _onVideoAdsStarted.Invoke(INTERSTITIAL, placement, START);
        // Set at the request already; the displayed, clicked and hidden signals each move it on.
        _lastInterstitialTime = now;
        VideoAdStateChanged(true);
        _network.ShowInterstitial(_settings.InterstitialAdUnitId, placement);
        return true;
    }
    if (_onAdNotReady) _onAdNotReady();
    Log("Fail: INTERSTITIAL IS NOT READY");
    _onVideoAdsAvailable.Invoke(INTERSTITIAL, placement, NOT_AVAILABLE);
    return false;
}

void AdsService::FailInterstitialPacing(float now, bool ignoreTimeout) {
    const float last = _lastInterstitialTime;
    const bool timeout = now - last >= static_cast<float>(_settings.interstitialDelay());
    // Asked again for the log, even before the first-show delay is over, so the predicate can run
    // twice for one request.
    const bool adShow = AdShowFunc()();
    const bool firstShown = now >= static_cast<float>(_settings.firstInterstitialDelay());
    LogInfo("[ADS] -> Fail: INTERSTITIAL CAN'T BE SHOWN: \n", "TimeOut: ", Bool(timeout), " \n",
            "Ignore timeout: ", Bool(ignoreTimeout), " \n", "Timeout <= 0 : ", Bool(last <= 0),
            " \n", "Ad Show: ", Bool(adShow), " \n", "First Interstitial: ", Bool(firstShown));
}

// ---------------------------------------------------------------------------------------------

void AdsService::ReportAd() {
    if (!game) return;
    AnalyticsData& data = game->analyticsData;
    const int64_t since = static_cast<int64_t>(Timestamp::get()) - data.firstStartTimestamp;
    const bool firstDay = since < kDay;
    const float sinceF = static_cast<float>(since);
    const bool day7 = sinceF > 6.f * kDay && sinceF < 7.f * kDay;
    if (!firstDay && !day7) return;

    data.adsCount = engine::Mathf::AddSaturated(data.adsCount, 1);
    const std::vector<int32_t>& marks = firstDay ? adCountForReporting_d0 : adCountForReporting_d7;
    if (std::find(marks.begin(), marks.end(), data.adsCount) != marks.end()) {
        // A stored record may lack the entry; it then counts as not reported yet.
        const bool* reported = data.adsWatched().Find(data.adsCount);
        if (!reported || !*reported) {
            data.adsWatched().Set(data.adsCount, true);
            ReportToAllBackEnds(std::string(firstDay ? "ads_watched_d0" : "ads_watched_d7") + "_" +
                                std::to_string(data.adsCount));
        }
    }
    if (SaveController::instance) SaveController::instance->SaveAnalytics(data);
}

void AdsService::OnAdRevenuePaid(const char* kind, const AdInfo& info) {
    const double revenue = info.revenue;
    if (revenue < 0) return;
    const std::string& country = _network.CountryCode();
    LogInfo("[GET REVENUE] ", kind, " revenue: ", revenue, " | countryCode: ", country,
            " | networkName: ", info.networkName, " | adUnitIdentifier: ", info.adUnitIdentifier,
            " | placement: ", info.placement);
    EventParams p;
    p.Add("value", revenue);
    p.Add("currency", "USD");
    p.Add("location", country);
    p.Add("networkName", info.networkName);
    p.Add("adUnitIdentifier", info.adUnitIdentifier);
    p.Add("placement", info.placement);
    if (AnalyticsSdk::Instance) AnalyticsSdk::Instance->LogEvent("purchase", p);
    _revenueLine.clear();
    EventsFile::AppendParamsJson(p, _revenueLine);
    LogInfo("[GET REVENUE] analytics -> purchase ", _revenueLine);
}

}  // namespace game
