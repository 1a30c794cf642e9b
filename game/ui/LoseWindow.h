#pragma once

#include <string>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"

namespace game {

class GameController;
class LoseWindowAdPanel;
class UiController;

// The window that ends every run, over the frozen board: the run's score and best, a radial
// countdown of timeToDecision seconds, the revive offer while a rewarded advertisement is
// ready, and the next-level button. It raises restartGame or reviveGame and closes; it has no
// close event of its own.
class LoseWindow : public engine::Component {
public:
    static inline const std::string SOUND_UI_END_GAME_WINDOW = "SOUND_UI_END_GAME_WINDOW";
    static constexpr float kFadeTime = 0.4f;
    static constexpr float kBackdropAlpha = 0.5f;

    engine::Handle<engine::Image> background;
    engine::Handle<engine::Button> nextLevelButton;
    engine::Handle<LoseWindowAdPanel> adPanel;
    int timeToDecision = 5;
    engine::Handle<engine::Image> circleTimer;
    engine::Handle<engine::RichLabel> timerText;
    // The run's result on the card.
    engine::Handle<engine::RichLabel> scoreText;
    engine::Handle<engine::RichLabel> bestText;
    engine::Handle<engine::GameObject> newBestBadge;

    GameController* game = nullptr;
    UiController* windows = nullptr;

    bool needToShowHighscore = false;
    bool needToShowAd = false;

    void OnShow(bool gotHighScore);
    void OnRestartButton();
    void OnReviveClicked();
    void OnRevive();

    // The decision time runs (for the autoplay bot and tests).
    bool timerRunning() const { return _timerRunning; }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void OnBackAppear();
    void ResetTimer();
    void StartDecisionTimer();
    engine::Coroutine DecisionTimer();
    void OnTimerEnd();
    void ShowNextLevelButton(bool animated);
    void Close();

    int _score = 0;
    bool _timerRunning = false;
};

}  // namespace game
