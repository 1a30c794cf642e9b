#pragma once

#include "game/gameplay/GameServices.h"

namespace game {

class IngameUiController;

// The game scene's answers to gameplay's requests: forwards each to the subsystem that owns
// it (integration, window manager, HUD, sound and haptics, boosters, rate-us, reporting,
// pools). Sits on the game controller's object; its siblings are found when asked.
class SceneServices : public engine::Component, public GameServices {
public:
    IngameUiController* ingameUi = nullptr;

    SceneServices();
    ~SceneServices() override;

    void InitSocialSdk() override;
    void EnableAnalyticsCollection() override;
    void RunIntegration() override;
    void UpdateIngameUi() override;
    void HideIngameUi() override;
    void InitSound() override;
    void MuteMusic(bool mute) override;
    engine::Signal<bool>* OnMuteGame() override;
    void InitBoosters(LevelController& levelController) override;
    void InitRemoteConfig(const std::function<void()>& onReady) override;

    bool ShowVideo(bool rewarded, const std::string& placement,
                   std::function<void()> rewardCallback, bool ignoreTimeout) override;
    void ShowBanner() override;

    void SetBackground(const std::string& picture) override;

    bool AnyWindowIsActive() const override;
    bool IsLoseWindowActive() const override;
    void CloseAllWindows() override;

    bool NeedToShowRateUsLevel(int level) override;
    bool NeedToShowRateUsTime(int level) override;
    void ReportPlayTime(int seconds) override;
    void ReportToAllBackEnds(const std::string& eventType) override;

    void HapticHeavy() override;
    void HapticMedium() override;
    void HapticLight() override;

    engine::PoolDictionary* ObjectPool() override;
    void SpawnCubeEffect(const std::string& pool, engine::Transform& target) override;
    engine::GameObject* SpawnEffect(const engine::Template& tmpl, engine::Vector3 position,
                                    engine::Transform* parent) override;
};

}  // namespace game
