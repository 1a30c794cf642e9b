/*
 * Shows the level numbers and stretches the bar between them, driven by two game events. Awake
 * records the bar's rectangle as laid out, and both handlers rebuild from that record, so it has
 * to be taken before either runs.
 */
#include "game/ui/LevelPanel.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"

namespace game {

void LevelPanel::Awake() {
    if (engine::Image* img = progressImage.Get()) {
        engine::RectTransform* rt = img->rectTransform();
        imageMinSizeDelta = rt->sizeDelta;
        imagedDefaultOffsetMin = rt->offsetMin();
        imagedDefaultOffsetMax = rt->offsetMax();
    }
}

void LevelPanel::Start() {
    if (!game) return;
    game->events.levelChanged.AddListener(this, [this](int l) { OnLevelChanged(l); });
    game->events.levelProgressChanged.AddListener(this,
                                                  [this](float p) { UpdateLevelProgress(p); });
    // The first level may have started before the HUD listened, a resumed one with its score.
    OnLevelChanged(game->level());
    const LevelController* lc = game->levelController;
    // Has to follow OnLevelChanged, which puts the bar back to empty.
    if (lc && lc->score() > 0) UpdateLevelProgress(lc->levelProgress());
}

void LevelPanel::OnLevelChanged(int level) {
    // Shown from 1; wide, so a record at the limit still shows a number.
    if (engine::Label* s = startLevel.Get()) s->text = std::to_string(int64_t{level} + 1);
    if (engine::Label* e = endLevel.Get()) e->text = std::to_string(int64_t{level} + 2);
    if (engine::Image* img = progressImage.Get()) {
        engine::RectTransform* rt = img->rectTransform();
        rt->sizeDelta = imageMinSizeDelta;
        rt->SetOffsetMin(imagedDefaultOffsetMin);
        rt->SetOffsetMax(imagedDefaultOffsetMax);
    }
}

void LevelPanel::UpdateLevelProgress(float p) {
    engine::Image* img = progressImage.Get();
    if (!img) return;
    engine::RectTransform* rt = img->rectTransform();
    // An empty-bar delta of -400 becomes -300 at p = 0.25 and 0 at p = 1.
    rt->sizeDelta = {(1 - p) * imageMinSizeDelta.x, 0};
    // Resizing can move both edges, so the lower-left corner is pinned again.
    rt->SetOffsetMin(imagedDefaultOffsetMin);
    // The tolerance accepts a p that float division leaves just off 1.
    if (std::abs(p - 1) < 0.001f) rt->SetOffsetMax({0, 0});
}

}  // namespace game
