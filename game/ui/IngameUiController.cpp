/*
 * Connects the HUD's parts to the game's events and to the windows. Awake attaches the buttons and
 * Start subscribes to the game. The new-best badge runs through three methods: OnNewHighScore pops
 * it in, OnHighscoreScale pulses it and OnLevelChanged hides it again. LateUpdate moves the
 * boosters as the banner's height changes.
 */
#include "game/ui/IngameUiController.h"

#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"
#include "game/ui/HintPanel.h"
#include "game/ui/ItemPanel.h"
#include "game/ui/UiController.h"

namespace game {

void IngameUiController::Awake() {
    // Noted before an animation changes it; OnLevelChanged puts it back.
    if (IngameHighscorePanel* p = highscorePanel.Get())
        defaultHighScoreScale = p->transform().localScale();
    if (engine::Button* b = settingsButton.Get())
        b->onClick.AddListener(this, [this] { OnSettingsButton(); });
    if (engine::Button* b = shopButton.Get())
        b->onClick.AddListener(this, [this] { OnShopButton(); });
    if (engine::Button* b = leaderBoardButton.Get())
        b->onClick.AddListener(this, [this] { OnLeaderBoardButton(); });
}

void IngameUiController::Start() {
    // The game has to be set before Start runs; without it the hint and the badge get no events.
    if (!game) return;
    game->events.showHint.AddListener(this, [this](bool s) { OnShowHint(s); });
    game->events.newHighscore.AddListener(this, [this](int s) { OnNewHighScore(s); });
    game->events.levelChanged.AddListener(this, [this](int l) { OnLevelChanged(l); });
}

void IngameUiController::LateUpdate() {
    const float lift = windows && windows->hooks.bannerHeight ? windows->hooks.bannerHeight() : 0.f;
    // Only the change is applied, which keeps each panel's own offset: when the lift goes from 0
    // to 100, a panel at 46 moves to 146, and back to 46 when the banner goes.
    if (lift == _bottomLift) return;
    for (ItemPanel* p : {bombsPanel.Get(), heartsPanel.Get()})
        if (p)
            if (auto* rect = p->GetComponent<engine::RectTransform>())
                rect->anchoredPosition.y += lift - _bottomLift;
    // Stored after both panels have moved, as the loop needs the old value; without it the same
    // change would be added every frame.
    _bottomLift = lift;
}

void IngameUiController::InitItems(ItemData& bombs, ItemData& hearts) {
    if (ItemPanel* p = bombsPanel.Get()) p->Init(bombs);
    if (ItemPanel* p = heartsPanel.Get()) p->Init(hearts);
}

void IngameUiController::Hide() {
    gameObject().SetActive(false);
}

void IngameUiController::OnShowHint(bool show) {
    if (HintPanel* h = hintPanel.Get()) h->gameObject().SetActive(show);
}

void IngameUiController::OnNewHighScore(int) {
    IngameHighscorePanel* p = highscorePanel.Get();
    if (!p) return;
    engine::Transform& t = p->transform();
    // A second record may come while the badge still pulses, and two tweens would fight over its
    // scale.
    engine::Tweens::KillByTarget(t);
    p->gameObject().SetActive(true);
    t.SetLocalScale({0.1f, 0.1f, 0.1f});
    engine::Handle<IngameUiController> self(this);
    engine::Tweens::Scale(t, 1, 0.4f).SetEase(engine::Ease::OutBounce).OnComplete([self] {
        if (self) self->OnHighscoreScale();
    });
}

void IngameUiController::OnHighscoreScale() {
    // Each of the five loops is one way, so the pulse lasts 1.5 seconds and ends at 1.1.
    if (IngameHighscorePanel* p = highscorePanel.Get())
        engine::Tweens::Scale(p->transform(), 1.1f, 0.3f).SetLoops(5, engine::LoopType::Yoyo);
}

void IngameUiController::OnLevelChanged(int) {
    IngameHighscorePanel* p = highscorePanel.Get();
    if (!p) return;
    // Killed first, or a running tween would overwrite the scale restored below.
    engine::Tweens::KillByTarget(p->transform());
    p->gameObject().SetActive(false);
    p->transform().SetLocalScale(defaultHighScoreScale);
}

void IngameUiController::OnSettingsButton() {
    if (!game) return;
    const LevelController* lc = game->levelController;
    // Ignored while firing is disabled or the start animation plays.
    if (lc && (lc->fireDisabled() || lc->startAnimationPlaying())) return;
    // The level pauses for the settings window: without one there would be nothing to close.
    if (!windows || !windows->settingsWindow) return;
    game->events.showSettingsWindow.Invoke(false);
}

void IngameUiController::OnShopButton() {
    if (windows) windows->OpenShop();
}

void IngameUiController::OnLeaderBoardButton() {
    // The hook is optional, and calling an empty one would throw.
    if (windows && windows->hooks.showLeaderBoard) windows->hooks.showLeaderBoard();
}

}  // namespace game
