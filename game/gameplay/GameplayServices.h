#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/pool/Pool.h"

namespace game {

class LevelController;

// What gameplay asks of the libraries above it, one concern per interface. Gameplay owns these
// contracts and never includes those libraries; the scene answers each with the part that owns
// the concern and hands them to the game controller when it builds the scene. Notifications go
// on the bus instead; these are the requests.

// The outside services started with the game, in the game controller's order.
class StartupServices {
public:
    virtual ~StartupServices() = default;
    virtual void InitSocialSdk() = 0;
    virtual void EnableAnalyticsCollection() = 0;
    virtual void RunIntegration() = 0;
    virtual void InitRemoteConfig(const std::function<void()>& onReady) = 0;
};

// The HUD and the boosters it shows, set up once the records are loaded.
class HudServices {
public:
    virtual ~HudServices() = default;
    virtual void UpdateIngameUi() = 0;
    virtual void HideIngameUi() = 0;
    virtual void InitBoosters(LevelController& levelController) = 0;
};

// The music, started once the game record says whether it plays.
class MusicServices {
public:
    virtual ~MusicServices() = default;
    virtual void InitSound() = 0;
    virtual void MuteMusic(bool mute) = 0;
};

// Advertisements. ShowVideo is true when an advertisement went to the screen.
class AdRequests {
public:
    virtual ~AdRequests() = default;
    virtual bool ShowVideo(bool rewarded, const std::string& placement,
                           std::function<void()> rewardCallback, bool ignoreTimeout) = 0;
    virtual void ShowBanner() = 0;
    // The "an advertisement is being brought up" state; null without an ad service.
    virtual engine::Signal<bool>* OnMuteGame() = 0;
};

// The window manager as play sees it: while a modal window is up the player's input is off.
class WindowGate {
public:
    virtual ~WindowGate() = default;
    virtual bool AnyWindowIsActive() const = 0;
    virtual bool IsLoseWindowActive() const = 0;
    // The shop is up, over the paused level; CloseAllWindows leaves it open.
    virtual bool IsShopOpen() const = 0;
    virtual void CloseAllWindows() = 0;
};

// The rate-us schedule and the milestone reports of a run.
class RunReports {
public:
    virtual ~RunReports() = default;
    virtual bool NeedToShowRateUsLevel(int level) = 0;
    virtual bool NeedToShowRateUsTime(int level) = 0;
    virtual void ReportPlayTime(int seconds) = 0;
    // A milestone event sent straight to the analytics, attribution and event-metrics back
    // ends, in that order, without parameters.
    virtual void ReportToAllBackEnds(const std::string& eventType) = 0;
};

// Haptic pulses, silent while the player's vibration setting is off. Named by the moment's
// weight; the pulses are gentler (TapticsManagerCustom).
class HapticPulses {
public:
    virtual ~HapticPulses() = default;
    // Merges and explosions: a medium impact.
    virtual void Heavy() = 0;
    // Collisions and shots: a light impact.
    virtual void Medium() = 0;
    // The board landing: a light impact.
    virtual void Light() = 0;
};

// The named pools of boards and effects.
class EffectSpawner {
public:
    virtual ~EffectSpawner() = default;
    // Null before the pools are made.
    virtual engine::PoolDictionary* ObjectPool() = 0;
    // Spawns the pooled effect `pool` following `target` until its particles stop.
    virtual void SpawnCubeEffect(const std::string& pool, engine::Transform& target) = 0;
    // The effect `tmpl` from its pool at the world position under parent (local rotation
    // none); null when it has no pool, and the caller makes one.
    virtual engine::GameObject* SpawnEffect(const engine::Template& tmpl, engine::Vector3 position,
                                            engine::Transform* parent) = 0;
};

// Every service gameplay uses, handed to the game controller by the scene before it wakes.
struct GameplayServices {
    StartupServices* startup = nullptr;
    HudServices* hud = nullptr;
    MusicServices* music = nullptr;
    AdRequests* ads = nullptr;
    WindowGate* windows = nullptr;
    RunReports* reports = nullptr;
    HapticPulses* haptics = nullptr;
    EffectSpawner* effects = nullptr;

    // The names of the services not wired; empty when all are.
    std::vector<std::string> Missing() const;
};

}  // namespace game
