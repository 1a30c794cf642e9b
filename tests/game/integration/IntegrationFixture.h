#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "game/gameplay/GameController.h"
#include "game/integration/AnalyticsSdk.h"
#include "game/integration/AttributionSdk.h"
#include "game/integration/EventsFile.h"
#include "game/integration/IAdNetwork.h"
#include "game/integration/MetricsSdk.h"
#include "tests/support/QuietServices.h"
#include "tests/support/TestDirectory.h"

namespace inttest {

using namespace game;

// A fresh directory for one test, removed afterwards.
struct TempDir {
    engine::test::TestDirectory dir{"integration"};
    std::filesystem::path path = dir.path();
    std::string str() const { return path.string(); }
};

// The lines of an events file, parsed.
inline std::vector<nlohmann::ordered_json> ReadEvents(const std::string& file) {
    std::vector<nlohmann::ordered_json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        out.push_back(nlohmann::ordered_json::parse(line));
    return out;
}

// A bare scene whose clock the test sets exactly, with a lone game controller (the bus and
// the analytics record) and the three back ends writing into a temporary directory.
struct SceneFixture : ::testing::Test {
    TempDir dir;
    engine::Scene scene;
    GameController* game = nullptr;
    EventsFile events{dir.str(), 1 << 20};
    MetricsSdk metrics{events};
    AttributionSdk attribution{events};
    AnalyticsSdk analytics{events};
    engine::LogCapture log;

    SceneFixture() {
        game = &scene.CreateObject("GameController")
                    .AddComponent<GameController>(QuietServices::Wiring());
        analytics.SetAnalyticsCollectionEnabled(true);
        scene.RunFrame(0);
    }
    ~SceneFixture() override { engine::Time::SetTimeScale(1); }

    // One frame that ends at this game time (the time scale must be 1).
    void AdvanceTo(float t) {
        const float now = engine::Time::time();
        ASSERT_GE(t, now);
        scene.RunFrame(t - now);
    }
    void Frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i)
            scene.RunFrame(dt);
    }
    std::vector<nlohmann::ordered_json> Events() { return ReadEvents(events.path()); }
};

// An ad network whose callbacks the test raises by hand.
struct FakeAdNetwork : IAdNetwork {
    bool interstitialReady = false, rewardedReady = false, muted = false;
    int interstitialLoads = 0, rewardedLoads = 0, interstitialShows = 0, rewardedShows = 0;
    int banners = 0, bannerShows = 0, initializations = 0;
    std::string sdkKey;

    void SetSdkKey(const std::string& key) override { sdkKey = key; }
    void InitializeSdk() override { ++initializations; }
    bool IsInitialized() const override { return initializations > 0; }
    std::string CountryCode() const override { return "DE"; }
    void SetMuted(bool m) override { muted = m; }
    void LoadInterstitial(const std::string&) override { ++interstitialLoads; }
    bool IsInterstitialReady(const std::string&) const override { return interstitialReady; }
    void ShowInterstitial(const std::string&, const std::string&) override {
        ++interstitialShows;
        interstitialReady = false;
    }
    void LoadRewardedAd(const std::string&) override { ++rewardedLoads; }
    bool IsRewardedAdReady(const std::string&) const override { return rewardedReady; }
    void ShowRewardedAd(const std::string&, const std::string&) override {
        ++rewardedShows;
        rewardedReady = false;
    }
    void CreateBanner(const std::string&, BannerPosition) override { ++banners; }
    void ShowBanner(const std::string&) override { ++bannerShows; }
    void HideBanner(const std::string&) override {}
    void ShowMediationDebugger() override {}
};

}  // namespace inttest
