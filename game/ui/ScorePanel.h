#pragma once

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"

namespace game {

class GameController;
// The run's score, with a glow that pulses behind it from the first new best of a run to the
// next level change.
class ScorePanel : public engine::Component {
public:
    static constexpr float kBestShownY = -20;

    engine::Handle<engine::RichLabel> scoreText;
    engine::Handle<engine::Image> glowSprite;
    engine::Vector3 defaultGlowScale{1, 1, 1};
    GameController* game = nullptr;

    // Moves the score down while the best score shows above it.
    void UpdateScorePosition(bool isHighScoreActive);

protected:
    void Start() override;

private:
    void OnScoreChanged(int score);
    void OnNewHighscore(int highscore);
    void OnLevelChanged(int level);
    void OnAnimComplete();
};

}  // namespace game
