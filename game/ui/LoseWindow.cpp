/*
 * Runs the window at the end of a run. OnShow resets what an earlier showing left behind, fills
 * the card and fades the backdrop in; the end of the fade starts the countdown and brings up
 * either the revive offer or the next-level button. When time runs out, the button takes the
 * offer's place. Restart and revive each raise their event on the game and then close the window.
 */
#include "game/ui/LoseWindow.h"

#include <cmath>

#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"
#include "game/integration/IntegrationSubsystem.h"
#include "game/localisation/CompositeFormat.h"
#include "game/localisation/LocaleService.h"
#include "game/ui/BestScorePanel.h"
#include "game/ui/LoseWindowAdPanel.h"
#include "game/ui/UiController.h"

namespace game {

void LoseWindow::Awake() {
    if (LoseWindowAdPanel* p = adPanel.Get()) p->loseWindow = this;
    if (engine::Button* b = nextLevelButton.Get())
        b->onClick.AddListener(this, [this] { OnRestartButton(); });
}

// Closing can hide the window in mid-countdown, before DecisionTimer reaches its own reset of the
// flag.
void LoseWindow::OnDisable() {
    _timerRunning = false;
}

void LoseWindow::OnShow(bool gotHighScore) {
    if (windows) {
        windows->CloseCubeCollapsedWindows();
        windows->CloseSettingsWindow();
    }
    _score = game && game->levelController ? game->levelController->score() : 0;

    if (engine::Button* b = nextLevelButton.Get()) {
        // The button's pulse loops without end, so it is killed before the button is used again.
        engine::Tweens::KillByTarget(b->transform());
        b->gameObject().SetActive(false);
    }
    if (LoseWindowAdPanel* p = adPanel.Get()) p->gameObject().SetActive(false);
    // A countdown left from an earlier showing would otherwise go on to call OnTimerEnd during
    // this one.
    StopAllCoroutines();
    _timerRunning = false;
    ResetTimer();

    IntegrationSubsystem* integration = IntegrationSubsystem::Instance;
    // Decided once per showing: an advertisement that becomes ready during the fade does not bring
    // up the offer.
    needToShowAd =
        integration && integration->AdsService && integration->AdsService->IsRewardVideoReady();

    if (engine::Image* bg = background.Get()) {
        engine::Tweens::KillByTarget(*bg);
        bg->color.a = 0;
        // The fade can outlast the window, so the callback holds a handle and checks it.
        engine::Handle<LoseWindow> self(this);
        engine::UiTweens::Fade(*bg, kBackdropAlpha, kFadeTime).OnComplete([self] {
            if (self) self->OnBackAppear();
        });
    }
    needToShowHighscore = gotHighScore;

    // The card: this run's score, the best so far (already stored when the run ended).
    LocaleService& texts = LocaleService::Instance();
    if (engine::RichLabel* s = scoreText.Get())
        s->text = FormatComposite(texts.GetString("LOSE_WINDOW_SCORE"), {std::to_string(_score)});
    // The larger value keeps the best from reading below this run: 900 against a stored 700 shows
    // 900.
    if (engine::RichLabel* b = bestText.Get())
        b->text = FormatBestScore(std::max(_score, game ? game->gameData.highScore : 0));
    if (engine::GameObject* badge = newBestBadge.Get()) badge->SetActive(gotHighScore);

    if (game) game->events.playSound.Invoke(SOUND_UI_END_GAME_WINDOW);
    if (windows && windows->hooks.postScore) windows->hooks.postScore(_score);
    // Without a backdrop there is no fade whose end could start the countdown.
    if (!background) OnBackAppear();
}

// The countdown runs with or without an offer. If an advertisement was ready but there is no
// panel, the button comes only when the time is up.
void LoseWindow::OnBackAppear() {
    StartDecisionTimer();
    if (needToShowAd) {
        if (LoseWindowAdPanel* p = adPanel.Get()) {
            p->gameObject().SetActive(true);
            p->Show();
        }
    } else {
        ShowNextLevelButton(true);
    }
    // The best score is the level controller's to write.
    if (needToShowHighscore && game && game->levelController)
        game->levelController->SetHighScore(_score);
}

void LoseWindow::ShowNextLevelButton(bool animated) {
    engine::Button* b = nextLevelButton.Get();
    if (!b) return;
    b->gameObject().SetActive(true);
    engine::Transform& t = b->transform();
    if (!animated) {
        t.SetLocalScale({1, 1, 1});
        return;
    }
    t.SetLocalScale({0.1f, 0.1f, 0.1f});
    // The pulse starts from a callback 0.4 seconds later, when the button may be gone, hence the
    // handle.
    engine::Handle<engine::Button> button(b);
    engine::Tweens::Scale(t, 1, 0.4f).SetEase(engine::Ease::OutBounce).OnComplete([button] {
        if (engine::Button* nb = button.Get())
            engine::Tweens::Scale(nb->transform(), 1.1f, 0.3f).SetLoops(-1, engine::LoopType::Yoyo);
    });
}

// ---------------------------------------------------------------------------------------------
// The decision time

void LoseWindow::ResetTimer() {
    if (engine::Image* c = circleTimer.Get()) c->fillAmount = 1;
    if (engine::RichLabel* t = timerText.Get()) t->text = std::to_string(timeToDecision);
}

void LoseWindow::StartDecisionTimer() {
    ResetTimer();
    // Keeps a single countdown alive; two would both write the dial and both end in OnTimerEnd.
    StopAllCoroutines();
    _timerRunning = true;
    StartCoroutine(DecisionTimer());
}

engine::Coroutine LoseWindow::DecisionTimer() {
    const float length = static_cast<float>(timeToDecision);
    // Measuring against a fixed end time keeps slow frames from lengthening the countdown.
    const float endTime = engine::Time::time() + length;
    while (engine::Time::time() < endTime) {
        const float left = endTime - engine::Time::time();
        // With 5 seconds in all, 2 seconds left fill 0.4 of the ring.
        if (engine::Image* c = circleTimer.Get()) c->fillAmount = length > 0 ? left / length : 0;
        // Rounded to the nearest second: 4.6 reads 5, 4.4 reads 4, and the last half second
        // already reads 0.
        if (engine::RichLabel* t = timerText.Get())
            t->text = std::to_string(static_cast<int>(std::lround(left)));
        co_await engine::WaitForEndOfFrame{};
    }
    // The last pass of the loop leaves a small remainder on the ring, so the end state is set
    // outright.
    if (engine::Image* c = circleTimer.Get()) c->fillAmount = 0;
    if (engine::RichLabel* t = timerText.Get()) t->text = "0";
    _timerRunning = false;
    OnTimerEnd();
}

void LoseWindow::OnTimerEnd() {
    if (LoseWindowAdPanel* p = adPanel.Get()) p->gameObject().SetActive(false);
    ShowNextLevelButton(false);
}

// ---------------------------------------------------------------------------------------------
// The player's choice

void LoseWindow::Close() {
    if (engine::Button* b = nextLevelButton.Get()) engine::Tweens::KillByTarget(b->transform());
    gameObject().SetActive(false);
}

void LoseWindow::OnRestartButton() {
    if (game) game->events.restartGame.Invoke();
    Close();
}

// Only swaps the offer for the next-level button; the revive itself goes through OnRevive. The
// countdown is not stopped here, and its end repeats the same two steps.
void LoseWindow::OnReviveClicked() {
    if (LoseWindowAdPanel* p = adPanel.Get()) p->gameObject().SetActive(false);
    ShowNextLevelButton(false);
}

void LoseWindow::OnRevive() {
    if (game) game->events.reviveGame.Invoke();
    Close();
}

}  // namespace game
