#pragma once

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"

namespace game {

class GameController;
// The level bar: this level's number, the next one's, and the bar between them that fills as
// the score nears the level's target. The bar is a rectangle stretched between anchors whose
// size delta, as set in the scene, is the empty bar.
class LevelPanel : public engine::Component {
public:
    engine::Handle<engine::Label> startLevel;
    engine::Handle<engine::Label> endLevel;
    engine::Handle<engine::Image> progressImage;
    GameController* game = nullptr;

    engine::Vector2 imageMinSizeDelta;
    engine::Vector2 imagedDefaultOffsetMin;
    engine::Vector2 imagedDefaultOffsetMax;

    // p = score / target score; not clamped (the bar's frame masks what runs past it).
    void UpdateLevelProgress(float p);

protected:
    void Awake() override;
    void Start() override;

private:
    void OnLevelChanged(int level);
};

}  // namespace game
