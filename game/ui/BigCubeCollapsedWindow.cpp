/*
 * Presents a milestone cube or the final win, then decides what follows when the player confirms.
 * OnShow stores the cube number and opens one of two panels; both OK buttons lead to CloseWindow,
 * which uses the stored number to choose between the rating prompt and an interstitial with a
 * possible shuffle.
 */
#include "game/ui/BigCubeCollapsedWindow.h"

#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"
#include "game/integration/IAdsService.h"
#include "game/localisation/LocaleService.h"
#include "game/progress/RateUsController.h"
#include "game/ui/RewardWindowParts.h"
#include "game/ui/UiConfetti.h"

namespace game {

void BigCubeCollapsedWindow::Awake() {
    for (engine::Button* b : {bigCubeOkButton.Get(), winOkButton.Get()})
        if (b) b->onClick.AddListener(this, [this] { OnOkClick(); });
}

// Stops the tweens that target the panels, so none keeps running on them once the window is
// disabled.
void BigCubeCollapsedWindow::OnDisable() {
    for (engine::GameObject* p : {bigCubePanel.Get(), winPanel.Get()})
        if (p) engine::Tweens::KillByTarget(*p);
}

void BigCubeCollapsedWindow::OnShow(int cubeNumber) {
    currentCubeNumber = cubeNumber;
    // The comparison is strict: 262144 itself still gets the cube panel, and only a larger number
    // counts as the win.
    const bool won = cubeNumber > kLastCube;
    if (engine::GameObject* p = winPanel.Get()) p->SetActive(false);
    if (engine::GameObject* p = bigCubePanel.Get()) p->SetActive(false);

    const int step = won ? 0 : GameController::IndexOfCubeNumber(cubeNumber, kFirstStep);
    if (won) {
        if (engine::GameObject* p = winPanel.Get()) ShowPanel(*p);
    } else {
        if (engine::GameObject* p = bigCubePanel.Get()) ShowPanel(*p);
        ShowMilestoneCube(cubeNumber, step, numberText.Get(), numberColors, cubeImage.Get(),
                          cubeGlow.Get(), cubeColors);
        // Text keys count from 1 while steps count from 0, so 2048 at step 0 reads
        // BIG_CUBE_WINDOW_GRATS_1.
        if (engine::RichLabel* c = congratsText.Get())
            c->text = LocaleService::Instance().GetString(GRATS_KEY + std::to_string(step + 1));
    }

    if (engine::Image* bg = background.Get()) FadeInBackdrop(*bg, kBackdropAlpha, kBackdropFade);
    // The paper celebrates the cube in its colour; the win in the effect's own.
    if (UiConfetti* c = confetti.Get())
        c->Play(won || cubeColors.empty() ? confettiColor : StepColor(cubeColors, step));
}

void BigCubeCollapsedWindow::ShowPanel(engine::GameObject& panel) {
    panel.SetActive(true);
    PopIn(panel.transform(), kPanelGrow);
}

void BigCubeCollapsedWindow::CloseWindow() {
    if (game) game->events.bigCubeCollapsedClosed.Invoke();
    if (engine::GameObject* p = bigCubePanel.Get()) p->SetActive(false);
    if (engine::GameObject* p = winPanel.Get()) p->SetActive(false);
    gameObject().SetActive(false);

    // When the rating prompt is due, the early return skips both the interstitial and the shuffle.
    if (currentCubeNumber == 2048 && RateUsController::NeedToShowRateUsAfterCollapse(2048)) {
        if (game) game->events.showRateUsWindow.Invoke(RateUsController::PL_AFTER_CUBE_2048);
        return;
    }
    if (IAdsService* ads = RewardAds())
        ads->ShowVideo(false, GameController::PL_INTER_NEW_CUBE, nullptr, false);
    // The shuffle does not depend on the interstitial: it runs without an ads service too, and no
    // callback makes it wait. A win passes this test as well, its number being above kFirstStep.
    if (currentCubeNumber >= kFirstStep && GameController::useShuffle && game &&
        game->levelController)
        game->levelController->SmartShuffleBlocks(currentCubeNumber);
}

}  // namespace game
