/*
 * Shows a pack's pictures as a ring of three slots. SetPackToPreview copies the picture names into
 * one list and puts a cursor on the first; buttons and swipes then move that cursor through
 * ScrollItems, and Show redraws the slots from it. The get button closes the overlay and hands the
 * pack to the ShopController.
 */
#include "game/shop/ShopPackPreviewWindow.h"

#include "game/content/ShopItems.h"
#include "game/localisation/LocalizedItem.h"
#include "game/presentation/Pictures.h"
#include "game/shop/HorizontalSwipeManager.h"
#include "game/shop/ShopController.h"
#include "game/shop/ShopWindow.h"

namespace game {

void ShopPackPreviewWindow::Awake() {
    if (engine::Button* b = _prevButton.Get())
        b->onClick.AddListener(this, [this] { ScrollItems(false); });
    if (engine::Button* b = _nextButton.Get())
        b->onClick.AddListener(this, [this] { ScrollItems(true); });
    if (HorizontalSwipeManager* swipe = _swipe.Get()) {
        swipe->SwipeE().AddListener(this, [this](const engine::Finger&) { ScrollItems(false); });
        swipe->SwipeW().AddListener(this, [this](const engine::Finger&) { ScrollItems(true); });
    }
    if (engine::Button* b = _getButton.Get())
        b->onClick.AddListener(this, [this] { OnGetButton(); });
    if (engine::Button* b = _closeButton.Get())
        b->onClick.AddListener(this, [this] { ClosePreviewWindow(); });
    // Until a pack is set the cursor has nothing to point at. ScrollItems and Show return on an
    // empty list before they touch it.
    _currentSprite = _previewSprites.end();
}

void ShopPackPreviewWindow::SetPackToPreview(SetItemData& set) {
    // Only the address is kept, and OnGetButton uses it later, so the pack must outlive the
    // preview.
    _previewItem = &set;
    if (LocalizedItem* label = _packLabel.Get()) {
        label->stringId = set.LocalizationKey();
        label->ApplyLocalizedString();
    }
    // Clearing invalidates the cursor, so it is set again below before Show reads it. The ring's
    // order is sets, backgrounds, boards: two sets and one board give three entries, the board
    // last.
    _previewSprites.clear();
    for (SetItemData* inner : set.SetItems())
        _previewSprites.push_back(inner->PreviewInPack());
    for (BackgroundItemData* bg : set.BackgroundItems())
        _previewSprites.push_back(bg->PreviewInPack());
    for (BoardItemData* board : set.BoardItems())
        _previewSprites.push_back(board->PreviewInPack());
    _currentSprite = _previewSprites.begin();
    Show();
}

void ShopPackPreviewWindow::ScrollItems(bool right) {
    if (_previewSprites.empty()) return;
    if (right) {
        if (++_currentSprite == _previewSprites.end()) _currentSprite = _previewSprites.begin();
    } else {
        // From the first picture a step back goes to end() first, as begin() cannot be
        // decremented; the decrement then lands on the last.
        if (_currentSprite == _previewSprites.begin()) _currentSprite = _previewSprites.end();
        --_currentSprite;
    }
    Show();
}

// The centre shows the current picture, the sides its neighbours, round the ring.
void ShopPackPreviewWindow::Show() {
    // With a single picture all three slots show it; with two, both sides show the other one.
    if (_previewSprites.empty()) return;
    auto before = _currentSprite == _previewSprites.begin() ? std::prev(_previewSprites.end())
                                                            : std::prev(_currentSprite);
    auto after = std::next(_currentSprite) == _previewSprites.end() ? _previewSprites.begin()
                                                                    : std::next(_currentSprite);
    const std::string* shown[] = {&*before, &*_currentSprite, &*after};
    for (int i = 0; i < 3; ++i)
        if (engine::Image* image = _previewImages[static_cast<std::size_t>(i)].Get())
            image->sprite = Pictures::Get(*shown[i]);
}

void ShopPackPreviewWindow::OnGetButton() {
    // Taken before closing, so the purchase does not depend on what closing does to the window.
    SetItemData* pack = _previewItem;
    ClosePreviewWindow();
    if (ShopController* shop = ShopController::Instance(); shop && pack)
        shop->PurchaseItem(*pack, "view");
}

// A linked shop window does the hiding itself; without one the overlay just switches its own
// object off.
void ShopPackPreviewWindow::ClosePreviewWindow() {
    if (ShopWindow* w = _shopWindow.Get())
        w->HidePackPreviewWindow();
    else
        gameObject().SetActive(false);
}

}  // namespace game
