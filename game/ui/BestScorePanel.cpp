/*
 * Keeps the best-score line up to date with the score, the level and the language. The listeners
 * set up in Start all lead to Write, which remembers the value so that a language change can
 * format it again.
 */
#include "game/ui/BestScorePanel.h"

#include <string>

#include "game/gameplay/GameController.h"
#include "game/localisation/CompositeFormat.h"
#include "game/localisation/LocaleService.h"
#include "game/ui/ScorePanel.h"

namespace game {

std::string FormatBestScore(int value) {
    return FormatComposite(
        "{0}: {1}", {LocaleService::Instance().GetString("HIGH_SCORE"), std::to_string(value)});
}

void BestScorePanel::Start() {
    if (game) {
        game->events.highScoreChanged.AddListener(this, [this](int v) { OnNewHighscore(v); });
        game->events.levelChanged.AddListener(this, [this](int) { UpdateOnNewLevel(); });
    }
    _languageListener =
        LocaleService::Instance().onLanguageChanged.AddListener(this, [this] { Write(_shown); });
    UpdateOnNewLevel();
}

void BestScorePanel::OnDestroy() {
    // Find may give null, in which case there is nothing to unsubscribe from. A listener id of 0
    // means Start never subscribed.
    if (LocaleService* s = LocaleService::Find(); s && _languageListener)
        s->onLanguageChanged.RemoveListener(_languageListener);
}

void BestScorePanel::UpdateOnNewLevel() {
    const int best = game ? game->gameData.highScore : 0;
    const bool shown = best > 0;
    if (engine::RichLabel* t = scoreText.Get()) {
        if (shown) Write(best);
        t->gameObject().SetActive(shown);
    }
    if (ScorePanel* s = scorePanel.Get()) s->UpdateScorePosition(shown);
}

// Changes the text but not the visibility, so a first best score reached during a level appears
// only when the level changes.
void BestScorePanel::OnNewHighscore(int value) {
    Write(value);
}

void BestScorePanel::Write(int value) {
    _shown = value;
    if (engine::RichLabel* t = scoreText.Get()) t->text = FormatBestScore(value);
}

}  // namespace game
