/*
 * Runs the milestone window from opening to either of its two exits. OnShow stores the offer and
 * starts the backdrop fade and the panel's pop-in; the end of the pop-in leads to OnButtonScale,
 * whose delay leads to AfterPause, where the skip button appears. The reward path closes the
 * window only when the advertisement's callback arrives, while the skip path gives its booster and
 * closes at once. Delayed steps hold a handle to the window and test it, so one that outlives the
 * window does nothing.
 */
#include "game/ui/CubeCollapsedWindow.h"

#include "game/gameplay/GameController.h"
#include "game/integration/IAdsService.h"
#include "game/progress/ItemController.h"
#include "game/progress/RateUsController.h"

namespace game {

void CubeCollapsedWindow::Awake() {
    // Noted once: a window shown again during its fade would otherwise take a faded alpha.
    if (engine::Image* bg = background.Get()) _backdropAlpha = bg->color.a;
    if (engine::Button* b = rewardButton.Get())
        b->onClick.AddListener(this, [this] { OnRewardClick(); });
    if (engine::Button* b = skipButton.Get())
        b->onClick.AddListener(this, [this] { OnSkipClick(); });
}

void CubeCollapsedWindow::OnDisable() {
    if (engine::GameObject* p = cubeCollapsedPanel.Get()) engine::Tweens::KillByTarget(*p);
    if (engine::Button* s = skipButton.Get()) engine::Tweens::KillByTarget(s->transform());
}

void CubeCollapsedWindow::OnShow(int cubeNumber) {
    currentCubeNumber = cubeNumber;
    const ItemData offer = items ? items->GetRewardForCubeNumber(cubeNumber) : ItemData{};
    reward.config = offer.config;
    // Without a config there is no offer, so the count becomes 0 instead of being read from it.
    reward.SetCount(offer.config ? offer.count() : 0);

    const int step = GameController::IndexOfCubeNumber(cubeNumber, kFirstStep);
    ShowMilestoneCube(cubeNumber, step, numberText.Get(), numberColors, cubeImage.Get(),
                      cubeGlow.Get(), cubeColors);

    if (engine::Image* bg = background.Get()) FadeInBackdrop(*bg, _backdropAlpha, kBackdropFade);

    if (engine::GameObject* panel = cubeCollapsedPanel.Get()) {
        panel->SetActive(true);
        engine::Handle<CubeCollapsedWindow> self(this);
        PopIn(panel->transform(), kPanelGrow, [self] {
            if (self) self->OnButtonScale();
        });
    }

    if (engine::Image* icon = rewardIcon.Get()) icon->sprite = icons.For(reward.type());
    // The label shows the fixed kRewardCount, the same number OnRewardClick hands over, not the
    // count held in reward.
    if (engine::RichLabel* c = rewardCountText.Get()) c->text = "x" + std::to_string(kRewardCount);

    if (engine::Button* skip = skipButton.Get()) {
        // A delay left from an earlier showing must end here, or it would bring the button back
        // too early.
        engine::Tweens::KillByTarget(skip->transform());
        skip->gameObject().SetActive(false);
    }
    // With no panel there is no pop-in to call OnButtonScale, and the skip button would stay
    // hidden for good.
    if (!cubeCollapsedPanel) OnButtonScale();
}

// The reward button works at once; the free one grows in a while later.
void CubeCollapsedWindow::OnButtonScale() {
    engine::Button* skip = skipButton.Get();
    if (!skip) return;
    engine::Handle<CubeCollapsedWindow> self(this);
    // The target is the button's transform, so the KillByTarget calls in OnShow and OnDisable
    // reach the waiting delay as well as the later pop-in.
    engine::Tweens::CreateSequence()
        .AppendInterval(kSkipDelay)
        .AppendCallback([self] {
            if (self) self->AfterPause();
        })
        .SetTarget(skip->transform());
}

void CubeCollapsedWindow::AfterPause() {
    engine::Button* skip = skipButton.Get();
    if (!skip) return;
    skip->gameObject().SetActive(true);
    PopIn(skip->transform(), kSkipGrow);
}

void CubeCollapsedWindow::OnRewardClick() {
    if (AdIsRunning()) return;
    if (!items) return;
    engine::Handle<CubeCollapsedWindow> self(this);
    items->ShowAdAndGiveItems(static_cast<int>(reward.type()), kRewardCount,
                              GameController::PL_REWARDED_GET_ITEM_NEW_CUBE, [self] {
                                  if (self) self->OnRewardGranted();
                              });
}

// A reward that comes in after the window was closed some other way closes nothing: its close
// event would let the level go while another window may be up.
void CubeCollapsedWindow::OnRewardGranted() {
    if (gameObject().activeSelf()) CloseWindow();
}

void CubeCollapsedWindow::OnSkipClick() {
    if (AdIsRunning()) return;
    // Without items the window still closes, only no booster is given.
    if (items) items->GiveItems(static_cast<int>(reward.type()), kSkipCount);
    CloseWindow();
    // For 2048 a rating window that is due takes the place of the interstitial: the return skips
    // the advertisement.
    if (currentCubeNumber == 2048 && RateUsController::NeedToShowRateUsAfterCollapse(2048)) {
        if (bus) bus->showRateUsWindow.Invoke(RateUsController::PL_AFTER_CUBE_2048);
        return;
    }
    if (IAdsService* ads = RewardAds())
        ads->ShowVideo(false, GameController::PL_INTER_NEW_CUBE, nullptr, false);
}

void CubeCollapsedWindow::CloseWindow() {
    // Listeners are told while the window is still active; it is hidden after they return.
    if (bus) bus->cubeCollapsedClosed.Invoke();
    gameObject().SetActive(false);
}

}  // namespace game
