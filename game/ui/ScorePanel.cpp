/*
 * Writes the score into its label and drives the glow sprite from three game events. Start
 * subscribes, then takes the current score and the glow's resting scale; a new best starts the
 * pulse from that scale, and a level change hides the glow.
 */
#include "game/ui/ScorePanel.h"

#include <string>

#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"

namespace game {

void ScorePanel::Start() {
    if (game) {
        game->events.scoreChanged.AddListener(this, [this](int s) { OnScoreChanged(s); });
        game->events.levelChanged.AddListener(this, [this](int l) { OnLevelChanged(l); });
        game->events.newHighscore.AddListener(this, [this](int s) { OnNewHighscore(s); });
    }
    // A restored level set its score before this panel listened.
    const int score = game && game->levelController ? game->levelController->score() : 0;
    if (engine::RichLabel* t = scoreText.Get()) t->text = std::to_string(score);
    // Read here because both the start and the end of a pulse go back to this scale.
    if (engine::Image* g = glowSprite.Get()) defaultGlowScale = g->transform().localScale();
}

void ScorePanel::OnScoreChanged(int score) {
    if (engine::RichLabel* t = scoreText.Get()) t->text = std::to_string(score);
}

void ScorePanel::OnNewHighscore(int) {
    engine::Image* g = glowSprite.Get();
    if (!g) return;
    engine::Transform& t = g->transform();
    // An earlier pulse has to stop first, or it would go on writing the scale that is reset here.
    engine::Tweens::KillByTarget(t);
    t.SetLocalScale(defaultGlowScale);
    if (engine::RichLabel* s = scoreText.Get())
        if (auto* glowRect = g->rectTransform())
            glowRect->anchoredPosition = s->rectTransform()->anchoredPosition;
    g->gameObject().SetActive(true);
    // The tween may outlive the panel, so its callback checks a handle instead of capturing this.
    engine::Handle<ScorePanel> self(this);
    engine::Tweens::Scale(t, 1.5f, 0.3f).SetLoops(10, engine::LoopType::Yoyo).OnComplete([self] {
        if (self) self->OnAnimComplete();
    });
}

void ScorePanel::OnAnimComplete() {
    if (engine::Image* g = glowSprite.Get()) g->transform().SetLocalScale(defaultGlowScale);
}

void ScorePanel::OnLevelChanged(int) {
    engine::Image* g = glowSprite.Get();
    if (!g) return;
    // A stopped pulse can leave the scale at any point; OnNewHighscore resets it before the glow
    // shows again.
    engine::Tweens::KillByTarget(g->transform());
    g->gameObject().SetActive(false);
}

void ScorePanel::UpdateScorePosition(bool isHighScoreActive) {
    engine::RichLabel* t = scoreText.Get();
    if (!t) return;
    engine::RectTransform* rt = t->rectTransform();
    rt->anchoredPosition = {rt->anchoredPosition.x, isHighScoreActive ? kBestShownY : 0.f};
}

}  // namespace game
