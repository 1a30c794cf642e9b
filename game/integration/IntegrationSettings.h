#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace game {

// The integration package's settings record, authored in content/IntegrationSettings.json (a
// file of the same name in the data directory overrides it field by field). Keys and
// identifiers live only here: nothing prints them.
struct IntegrationSettings {
    std::string remoteDocId;
    bool autoRun = true;
    bool enableAnalytics = false;
    bool developmentAnalytics = false;
    bool enableMetrics = false;
    std::string metricsApiKey;
    uint32_t metricsSessionTimeoutSec = 300;
    bool enableAttribution = false;
    std::string attributionDevKey;
    std::string attributionAppId;
    int32_t attributionSessionTimeoutSec = 300;
    bool enableAds = false;
    std::string adSdkKey;
    std::string adNetworkAndroidAppId;
    std::string adNetworkIosAppId;
    std::string androidInterstitialAdUnitId, androidRewardedAdUnitId, androidBannerAdUnitId;
    std::string iosInterstitialAdUnitId, iosRewardedAdUnitId, iosBannerAdUnitId;
    std::string InterstitialAdUnitId;
    std::string RewardedAdUnitId;
    std::string BannerAdUnitId;
    bool loadInterstitialOnStart = true;
    bool loadRewardedOnStart = true;
    bool createBannerOnStart = true;
    bool autoShowBannerOnStart = true;
    float autoShowBannerDelay = 20.f;
    int32_t interstitialDelayAndroid = 60;
    int32_t firstInterstitialDelayAndroid = 60;
    int32_t interstitialDelayIos = 60;
    int32_t firstInterstitialDelayIos = 60;
    std::string locationUsageDescription = "Used for best downloading ads";

    // Our own layers under the services (there is no SDK on this platform).
    // Connectivity check: a TCP connect to this public host and port.
    std::string connectivityHost = "example.com";
    int32_t connectivityPort = 443;
    // House advertisements: load latency, share of loads that fill, the codes of failures,
    // the revenue of one impression, how long one runs and when its close control appears.
    float houseAdLoadSeconds = 1.f;
    float houseAdFillRate = 1.f;
    int32_t houseAdNoFillErrorCode = 204;
    int32_t houseAdDisplayErrorCode = -23;
    double houseAdRevenueUsd = 0.002;
    float houseAdSeconds = 15.f;
    float houseAdCloseDelaySeconds = 5.f;
    // What a house advertisement does when nobody can touch it (headless runs, tests, the
    // bot): "watched", "closed_early", "clicked", "failed_to_display" or "not_filled".
    std::string houseAdHeadlessOutcome = "watched";
    // The leaderboard: the all-time table's identifier and whether sign-in succeeds.
    std::string leaderboardAllTimeId = "all_time";
    bool leaderboardSignInSucceeds = true;
    // analytics/events.jsonl is moved aside to events.jsonl.1 past this size.
    int32_t eventsFileMaxBytes = 4 << 20;
    // The app's page in the store (opened after a five-star rating) and the privacy policy
    // (the terms prompt and the settings windows).
    std::string storeUrl = "market://details?id=games.twofold";
    std::string privacyPolicyUrl = "https://example.com/twofold/privacy";

    // This build plays the Android part: the Android pacing fields.
    int32_t interstitialDelay() const { return interstitialDelayAndroid; }
    int32_t firstInterstitialDelay() const { return firstInterstitialDelayAndroid; }

    // The record from the content directory's IntegrationSettings.json, with the data
    // directory's file of the same name laid over it. Nothing (logged) when the content record
    // is missing or unreadable; a field of the wrong type keeps its default and is reported.
    static std::optional<IntegrationSettings> Load(const std::string& dataDirectory);
    // Lays one JSON document over the record; false when it is not a JSON object. `source`
    // names it in the messages.
    bool Apply(const std::string& json, const std::string& source);
};

}  // namespace game
