#pragma once

#include "engine/core/Core.h"
#include "game/gameplay/GameplayServices.h"

namespace game {

class ABController;
class GameController;
class IntegrationSubsystem;
class IngameUiController;
class ItemController;
class PoolController;
class IAdsService;
class RateUsController;
class SoundController;
class UiController;

// The game scene's answers to gameplay's requests: each interface forwards to the part that
// owns its concern (integration, window manager, HUD, sound, haptics, boosters, rate-us,
// reporting, pools), all of them wired by the scene when it is built. Sits on the game
// controller's object.
class SceneServices : public engine::Component,
                      public StartupServices,
                      public HudServices,
                      public MusicServices,
                      public AdRequests,
                      public WindowGate,
                      public RunReports,
                      public HapticPulses,
                      public EffectSpawner {
public:
    engine::Handle<IngameUiController> ingameUi;
    engine::Handle<ItemController> items;
    engine::Handle<ABController> remoteConfig;
    engine::Handle<SoundController> sound;
    engine::Handle<UiController> windows;
    engine::Handle<PoolController> pools;
    engine::Handle<RateUsController> rateUs;
    // The game these services answer for, and the integration package that owns the back ends.
    GameController* game = nullptr;
    IntegrationSubsystem* integration = nullptr;

    // Every interface, for the game controller. The fields above are set before anything wakes.
    GameplayServices All();

    void InitSocialSdk() override;
    void EnableAnalyticsCollection() override;
    void RunIntegration() override;
    void InitRemoteConfig(const std::function<void()>& onReady) override;

    void UpdateIngameUi() override;
    void HideIngameUi() override;
    void InitBoosters(LevelController& levelController) override;

    void InitSound() override;
    void MuteMusic(bool mute) override;

    bool ShowVideo(bool rewarded, const std::string& placement,
                   std::function<void()> rewardCallback, bool ignoreTimeout) override;
    void ShowBanner() override;
    engine::Signal<bool>* OnMuteGame() override;

    bool AnyWindowIsActive() const override;
    bool IsLoseWindowActive() const override;
    bool IsShopOpen() const override;
    void CloseAllWindows() override;

    bool NeedToShowRateUsLevel(int level) override;
    bool NeedToShowRateUsTime(int level) override;
    void ReportPlayTime(int seconds) override;
    void ReportToAllBackEnds(const std::string& eventType) override;

    void Heavy() override;
    void Medium() override;
    void Light() override;

    engine::PoolDictionary* ObjectPool() override;
    void SpawnCubeEffect(const std::string& pool, engine::Transform& target) override;
    engine::GameObject* SpawnEffect(const engine::Template& tmpl, engine::Vector3 position,
                                    engine::Transform* parent) override;

private:
    IAdsService* Ads() const;
};

}  // namespace game
