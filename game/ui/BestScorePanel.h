#pragma once

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"

namespace game {

class GameController;
class ScorePanel;

// "Best: 1234" above the score, shown from the first level whose stored best is above 0.
class BestScorePanel : public engine::Component {
public:
    engine::Handle<engine::RichLabel> scoreText;
    engine::Handle<ScorePanel> scorePanel;
    GameController* game = nullptr;

    // Shows the stored best (or hides the label while there is none) and places the score.
    void UpdateOnNewLevel();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnNewHighscore(int value);
    void Write(int value);
    int _shown = 0;
    engine::ListenerId _languageListener = 0;
};

// The best-score line: the localised word for the best score, a colon and the value.
std::string FormatBestScore(int value);

}  // namespace game
