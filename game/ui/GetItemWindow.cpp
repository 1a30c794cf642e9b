/*
 * Presents a booster offer and pays it out for a rewarded advertisement. The OnShow that takes
 * window arguments passes their item on to the one that takes ItemData, which keeps it in
 * itemData. OnOkClick reads kind and count from there, so what was shown is what is asked for. The
 * reward callback ends in OnRewardGranted, which closes the window if it is still open.
 */
#include "game/ui/GetItemWindow.h"

#include <charconv>

#include "game/gameplay/GameController.h"
#include "game/localisation/LocalizedItem.h"
#include "game/progress/ItemController.h"

namespace game {

void GetItemWindow::Awake() {
    // Read once, before a fade has changed it; each opening hands this value to the fade.
    if (engine::Image* bg = background.Get()) _backdropAlpha = bg->color.a;
    if (engine::Button* b = okButton.Get()) b->onClick.AddListener(this, [this] { OnOkClick(); });
    if (engine::Button* b = closeButton.Get())
        b->onClick.AddListener(this, [this] { OnCloseClick(); });
}

void GetItemWindow::OnDisable() {
    if (engine::GameObject* p = panel.Get()) engine::Tweens::KillByTarget(*p);
}

void GetItemWindow::OnShow(const WindowShowArgs& args) {
    // Without an item nothing is activated or filled in; the error goes to the log.
    if (args.item)
        OnShow(*args.item);
    else
        engine::Log::Error("GetItemWindow: shown without an offer");
}

void GetItemWindow::OnShow(const ItemData& item) {
    itemData.config = item.config;
    itemData.SetCount(item.count());
    gameObject().SetActive(true);

    // Only Heart gets the heart texts; another type falls to the bomb ones.
    const bool hearts = itemData.type() == ItemType::Heart;
    if (engine::Image* icon = rewardIcon.Get()) icon->sprite = icons.For(itemData.type());
    if (engine::RichLabel* c = countText.Get()) {
        // Written in place: the window opens again and again during play.
        char digits[16];
        // Sixteen characters are ample: the longest 32-bit int, -2147483648, takes eleven.
        // to_chars writes no terminator, so the text is taken as a range, and on an error the
        // range is empty and leaves just "x".
        const auto [end, ec] = std::to_chars(digits, digits + sizeof(digits), itemData.count());
        c->text.assign("x").append(digits, ec == std::errc{} ? end : digits);
    }
    // The keys by reference: a copy of each would be made at every opening.
    for (auto [text, key] : {std::pair{nameText.Get(), &(hearts ? HEART_NAME_KEY : BOMB_NAME_KEY)},
                             std::pair{infoText.Get(), &(hearts ? HEART_INFO_KEY : BOMB_INFO_KEY)}})
        if (text) {
            text->stringId = *key;
            text->ApplyLocalizedString();
        }

    if (engine::Image* bg = background.Get()) FadeInBackdrop(*bg, _backdropAlpha, kBackdropFade);
    if (engine::GameObject* p = panel.Get()) PopIn(p->transform(), kPanelGrow);
}

void GetItemWindow::OnOkClick() {
    // With no items the button does nothing and the window stays open.
    if (!items) return;
    const bool hearts = itemData.type() == ItemType::Heart;
    engine::Handle<GetItemWindow> self(this);
    items->ShowAdAndGiveItems(static_cast<int>(itemData.type()), itemData.count(),
                              hearts ? GameController::PL_REWARDED_GET_ITEM_IN_GAME_HEART
                                     : GameController::PL_REWARDED_GET_ITEM_IN_GAME_BOMB,
                              [self] {
                                  if (self) self->OnRewardGranted();
                              });
}

// A reward that comes in after the player closed the window closes nothing again.
void GetItemWindow::OnRewardGranted() {
    if (gameObject().activeSelf()) CloseWindow();
}

void GetItemWindow::CloseWindow() {
    if (bus) bus->getItemWindowClosed.Invoke();
    gameObject().SetActive(false);
}

}  // namespace game
