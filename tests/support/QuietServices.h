/*
 * Lets a game controller run with no real services behind it. One object implements all eight
 * service interfaces, and Wiring hands out its address once for each. Commands do nothing, and
 * questions are answered with false or null, so gameplay takes its path for a missing service. The
 * one call that acts is InitRemoteConfig, which reports ready.
 */
#pragma once

#include "game/gameplay/GameplayServices.h"

namespace game {

// Gameplay's services answered by nothing, for tests that run a game controller without the
// game scene: no advertisement shows, no window is up, no pools exist.
struct QuietServices : StartupServices,
                       HudServices,
                       MusicServices,
                       AdRequests,
                       WindowGate,
                       RunReports,
                       HapticPulses,
                       EffectSpawner {
    void InitSocialSdk() override {}
    void EnableAnalyticsCollection() override {}
    void RunIntegration() override {}
    // Calls back before returning, so whatever waits for the configuration goes on at once; an
    // empty callback is skipped.
    void InitRemoteConfig(const std::function<void()>& onReady) override {
        if (onReady) onReady();
    }
    void UpdateIngameUi() override {}
    void HideIngameUi() override {}
    void InitBoosters(LevelController&) override {}
    void InitSound() override {}
    void MuteMusic(bool) override {}
    // The reward callback is dropped without being called, so no reward is granted.
    bool ShowVideo(bool, const std::string&, std::function<void()>, bool) override { return false; }
    void ShowBanner() override {}
    // Null rather than a silent signal: a caller has to check before subscribing.
    engine::Signal<bool>* OnMuteGame() override { return nullptr; }
    bool AnyWindowIsActive() const override { return false; }
    bool IsLoseWindowActive() const override { return false; }
    bool IsShopOpen() const override { return false; }
    void CloseAllWindows() override {}
    bool NeedToShowRateUsLevel(int) override { return false; }
    bool NeedToShowRateUsTime(int) override { return false; }
    void ReportPlayTime(int) override {}
    void ReportToAllBackEnds(const std::string&) override {}
    void Heavy() override {}
    void Medium() override {}
    void Light() override {}
    engine::PoolDictionary* ObjectPool() override { return nullptr; }
    void SpawnCubeEffect(const std::string&, engine::Transform&) override {}
    engine::GameObject* SpawnEffect(const engine::Template&, engine::Vector3,
                                    engine::Transform*) override {
        return nullptr;
    }

    // The services of one shared quiet instance (it keeps no state).
    static GameplayServices Wiring() {
        // Static, so the pointers handed out stay good after the return, and tests share the one
        // instance.
        static QuietServices quiet;
        return {&quiet, &quiet, &quiet, &quiet, &quiet, &quiet, &quiet, &quiet};
    }
};

}  // namespace game
