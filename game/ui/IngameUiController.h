#pragma once

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"

namespace game {

class GameController;
class HintPanel;
class IngameHighscorePanel;
class ItemData;
class ItemPanel;
class UiController;

// Ties the HUD together: the new-best badge, the aiming hint, the booster panels and the
// settings, shop and leaderboard buttons.
class IngameUiController : public engine::Component {
public:
    engine::Handle<IngameHighscorePanel> highscorePanel;
    engine::Handle<engine::Button> leaderBoardButton;
    engine::Handle<engine::Button> shopButton;
    engine::Handle<engine::Button> settingsButton;
    engine::Handle<HintPanel> hintPanel;
    engine::Handle<ItemPanel> bombsPanel;
    engine::Handle<ItemPanel> heartsPanel;
    engine::Vector3 defaultHighScoreScale{1, 1, 1};
    GameController* game = nullptr;
    UiController* windows = nullptr;

    void InitItems(ItemData& bombs, ItemData& hearts);
    // The refresh the game controller asks for at start-up; nothing visible changes.
    void UpdateIngameUi() {}
    // Hides the whole HUD (footage recording).
    void Hide();

    void OnSettingsButton();
    void OnShopButton();
    void OnLeaderBoardButton();

protected:
    void Awake() override;
    void Start() override;
    // Keeps the boosters clear of a banner advertisement while one shows.
    void LateUpdate() override;

private:
    float _bottomLift = 0;

    void OnShowHint(bool show);
    void OnNewHighScore(int score);
    void OnHighscoreScale();
    void OnLevelChanged(int level);
};

}  // namespace game
