#pragma once

#include <functional>
#include <string>

#include "engine/core/Core.h"
#include "engine/pool/Pool.h"

namespace game {

class LevelController;

// What gameplay asks of the subsystems above it: advertisements, the window manager, the HUD,
// sound, haptics, the boosters, the rate-us schedule, reporting and the pools. Gameplay owns
// this contract and never includes those subsystems; the scene assembly supplies the one that
// forwards to them. Notifications go on the bus instead; these are the requests.
// Without a scene's services (a bare test scene) every request does nothing.
class GameServices {
public:
    // The scene's services; null when the scene has none.
    static GameServices* instance;
    // The scene's services, or ones that do nothing.
    static GameServices& Get();

    virtual ~GameServices() = default;

    // Start-up, in the game controller's order.
    virtual void InitSocialSdk() {}
    virtual void EnableAnalyticsCollection() {}
    virtual void RunIntegration() {}
    virtual void UpdateIngameUi() {}
    virtual void HideIngameUi() {}
    virtual void InitSound() {}
    virtual void MuteMusic(bool) {}
    // The ad service's "an advertisement is being brought up" state; null without one.
    virtual engine::Signal<bool>* OnMuteGame() { return nullptr; }
    virtual void InitBoosters(LevelController&) {}
    virtual void InitRemoteConfig(const std::function<void()>& onReady) {
        if (onReady) onReady();
    }

    // Advertisements. ShowVideo is true when an advertisement went to the screen.
    // NOLINTBEGIN(performance-unnecessary-value-param): overriders keep the callback
    virtual bool ShowVideo(bool /*rewarded*/, const std::string& /*placement*/,
                           std::function<void()> /*rewardCallback*/, bool /*ignoreTimeout*/) {
        return false;
    }
    // NOLINTEND(performance-unnecessary-value-param)
    virtual void ShowBanner() {}

    // The picture behind the board (a content path; empty: none), shown by the presentation.
    virtual void SetBackground(const std::string& /*picture*/) {}

    // True while a modal window is up: the player's input is off.
    virtual bool AnyWindowIsActive() const { return false; }
    virtual bool IsLoseWindowActive() const { return false; }
    virtual void CloseAllWindows() {}

    // The rate-us schedule and play-time reporting.
    virtual bool NeedToShowRateUsLevel(int /*level*/) { return false; }
    virtual bool NeedToShowRateUsTime(int /*level*/) { return false; }
    virtual void ReportPlayTime(int /*seconds*/) {}
    // A milestone event sent straight to the analytics, attribution and event-metrics back
    // ends, in that order, without parameters.
    virtual void ReportToAllBackEnds(const std::string& /*eventType*/) {}

    // Haptic pulses on collisions, shots, merges and explosions.
    virtual void HapticHeavy() {}
    virtual void HapticMedium() {}
    virtual void HapticLight() {}

    // The named pools of boards and effects; null before they exist.
    virtual engine::PoolDictionary* ObjectPool() { return nullptr; }
    // Spawns the pooled effect `pool` following `target` until its particles stop.
    virtual void SpawnCubeEffect(const std::string& /*pool*/, engine::Transform& /*target*/) {}
    // The effect `tmpl` from its pool at the world position under parent (local rotation
    // none); null when it has no pool, and the caller makes one.
    virtual engine::GameObject* SpawnEffect(const engine::Template& /*tmpl*/,
                                            engine::Vector3 /*position*/,
                                            engine::Transform* /*parent*/) {
        return nullptr;
    }
};

}  // namespace game
