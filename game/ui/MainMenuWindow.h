#pragma once

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"
#include "game/ui/Window.h"

namespace game {

class GameController;
class UiController;

// The main menu, over an empty sky: play (the saved level comes back at once), the settings
// of the main menu, and the leaderboard. The back key asks whether to quit.
class MainMenuWindow : public Window {
public:
    engine::Handle<engine::Button> playButton;
    engine::Handle<engine::Button> settingsButton;
    engine::Handle<engine::Button> highscroesButton;  // the leaderboard
    GameController* game = nullptr;
    UiController* windows = nullptr;

    void OnBackPressed() override;
    void CloseWindow() override { Close(); }

    void OnPlayClick();
    void OnSettingsClick();
    void OnHighscoresClick();

protected:
    void Awake() override;

private:
    void Close();
};

}  // namespace game
