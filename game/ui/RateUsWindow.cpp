/*
 * Runs the star prompt from showing to closing. OnShow clears the stars and greys the rate button,
 * star taps refill the row and refresh that button, and the rate or close button ends the showing.
 * Both ways out go through CloseWindow and ReportRating. Those two read currentPlacement, which
 * OnShow stores, to label the report and to decide whether a level must start.
 */
#include "game/ui/RateUsWindow.h"

#include "game/gameplay/GameController.h"
#include "game/progress/RateUsController.h"
#include "game/ui/RateUsButton.h"
#include "game/ui/Star.h"
#include "game/ui/Toast.h"
#include "game/ui/UiController.h"

namespace game {

void RateUsWindow::Awake() {
    if (engine::Button* b = rateUsButton.Get()) {
        if (!r) r = b->GetComponent<RateUsButton>();
        b->onClick.AddListener(this, [this] { OnRateUsButton(); });
    }
    if (engine::Button* b = closeButton.Get())
        b->onClick.AddListener(this, [this] { OnCloseButton(); });
    for (auto& star : stars)
        if (Star* s = star.Get())
            s->starSelected.AddListener(
                this, [this](int id, bool on) { OnStarSelectionChanged(id, on); });
}

void RateUsWindow::OnShow(const WindowShowArgs& args) {
    currentPlacement = args.placement;
    if (engine::RichLabel* h = hint2.Get()) h->gameObject().SetActive(false);
    if (game) game->RateUsShown();
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (Star* s = stars[i].Get()) {
            // The index becomes the star's id, and OnStarSelectionChanged compares ids with
            // positions in this same list: a tap on id 2 turns on indexes 0, 1 and 2.
            s->Init(static_cast<int>(i));
            s->SetIsOn(false);
        }
    if (RateUsButton* button = r.Get()) button->SetButtonEnabled(false);
}

// A tap chooses that star and every one before it, whatever state the tap left it in.
void RateUsWindow::OnStarSelectionChanged(int starId, bool) {
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (Star* s = stars[i].Get()) s->SetIsOn(static_cast<int>(i) <= starId);
    if (RateUsButton* button = r.Get()) button->SetButtonEnabled(StarsOn() > 0);
}

int RateUsWindow::StarsOn() const {
    int n = 0;
    for (const auto& star : stars)
        if (const Star* s = star.Get(); s && s->isOn()) ++n;
    return n;
}

void RateUsWindow::OnRateUsButton() {
    if (const RateUsButton* button = r.Get(); button && !button->buttonEnabled) {
        if (engine::RichLabel* h = hint2.Get()) h->gameObject().SetActive(true);
        return;
    }
    // Only five stars pass n > 4 and open the store page. A lower count gets the toast instead,
    // shown once the window is already hidden.
    const int n = StarsOn();
    if (n > 4) RateUsController::RateUs();
    if (game) game->PlayerRated();
    CloseWindow();
    ReportRating(n);
    if (n <= 4)
        if (Toast* t = thanks.Get()) t->Show();
}

void RateUsWindow::OnCloseButton() {
    // Closing reports 0 whatever stars are lit, because nothing was submitted.
    ReportRating(0);
    CloseWindow();
}

void RateUsWindow::ReportRating(int rating) {
    if (windows && windows->hooks.rateUs) windows->hooks.rateUs(currentPlacement, rating);
}

void RateUsWindow::CloseWindow() {
    gameObject().SetActive(false);
    // Held up until the close event lets it drop a moment later, so the tap that closed the
    // prompt does not fire at the next board.
    if (windows) windows->anyWindowIsActive = true;
    if (!game) return;
    game->events.rateUsWindowClosed.Invoke();
    // The run's end waited for the prompt.
    if (currentPlacement == RateUsController::PL_AFTER_20_MIN ||
        currentPlacement == RateUsController::PL_AFTER_LEVEL_20)
        game->StartLevel(false);
}

}  // namespace game
