/*
 * Drives the preview of one shop item without keeping that item: each action asks the
 * ShopController for the one being previewed. Buttons and swipes are wired in OnFirstOpen and call
 * the controller, after which the window reads the state back to redraw its buttons, name and
 * counter. Without a controller or a previewed item the actions do nothing.
 */
#include "game/shop/ShopPreviewWindow.h"

#include "game/content/ShopItems.h"
#include "game/gameplay/GameController.h"
#include "game/localisation/LocalizedItem.h"
#include "game/shop/HorizontalSwipeManager.h"
#include "game/shop/ShopAdButton.h"
#include "game/shop/ShopController.h"
#include "game/ui/UiController.h"

namespace game {

void ShopPreviewWindow::OnFirstOpen() {
    if (engine::Button* b = _backButton.Get())
        b->onClick.AddListener(this, [this] { OnBackButton(); });
    if (engine::Button* b = _applyButton.Get())
        b->onClick.AddListener(this, [this] { OnApplyButton(); });
    if (ShopAdButton* b = _adButton.Get())
        b->onClick().AddListener(this, [this] { OnAdsButton(); });
    if (engine::Button* b = _prevButton.Get())
        b->onClick.AddListener(this, [this] { OnSelectButton(false); });
    if (engine::Button* b = _nextButton.Get())
        b->onClick.AddListener(this, [this] { OnSelectButton(true); });
    if (HorizontalSwipeManager* swipe = _swipe.Get()) {
        // The Opened test drops a swipe that arrives while the window is closed, which would
        // otherwise change the previewed item unseen.
        swipe->SwipeE().AddListener(this, [this](const engine::Finger&) {
            if (Opened()) OnSelectButton(false);
        });
        swipe->SwipeW().AddListener(this, [this](const engine::Finger&) {
            if (Opened()) OnSelectButton(true);
        });
    }
    // The controller must exist by now, since this is the only place the window subscribes to
    // applied items.
    if (ShopController* shop = ShopController::Instance())
        shop->ItemApplied.AddListener(this, [this](AbstractItemData&) { OnItemApplied(); });
}

// The item may have changed while the window was closed, so everything is read afresh.
void ShopPreviewWindow::OnShow() {
    RefreshApplyButton();
    UpdateAdsCounter(nullptr);
    if (HorizontalSwipeManager* swipe = _swipe.Get()) swipe->SetActive(true);
}

void ShopPreviewWindow::OnHide() {
    if (HorizontalSwipeManager* swipe = _swipe.Get()) swipe->SetActive(false);
}

void ShopPreviewWindow::RefreshApplyButton() {
    ShopController* shop = ShopController::Instance();
    AbstractItemData* item = shop ? shop->PreviewingItem() : nullptr;
    if (!item) return;
    // Ownership decides which button is seen: apply for an owned item, the advertisement for the
    // rest. An owned item that is already selected for its type still shows apply, but it cannot
    // be pressed.
    const bool owned = shop->IsBought(*item);
    if (engine::Button* apply = _applyButton.Get()) {
        apply->gameObject().SetActive(owned);
        apply->SetInteractable(shop->SelectedItem(item->ItemType()) != item);
    }
    if (ShopAdButton* ad = _adButton.Get()) ad->gameObject().SetActive(!owned);
    // The plain name goes in first and the translation after it, so an item without a text key
    // still has a name.
    if (engine::RichLabel* name = _itemName.Get()) name->text = item->ItemName();
    if (LocalizedItem* localized = _localizedName.Get();
        localized && !item->LocalizationKey().empty()) {
        localized->stringId = item->LocalizationKey();
        localized->ApplyLocalizedString();
    }
}

void ShopPreviewWindow::UpdateAdsCounter(const AbstractItemData* item) {
    ShopController* shop = ShopController::Instance();
    if (!item && shop) item = shop->PreviewingItem();
    if (ShopAdButton* ad = _adButton.Get(); ad && item) ad->UpdateAdCounter(*item);
}

void ShopPreviewWindow::OnBackButton() {
    ShopController* shop = ShopController::Instance();
    if (!shop) return;
    // The preview is undone before the shop window is asked for, so the shop opens over the
    // applied look.
    shop->ResetPreview();
    shop->ShowShopWindow();
}

void ShopPreviewWindow::OnApplyButton() {
    ShopController* shop = ShopController::Instance();
    AbstractItemData* item = shop ? shop->PreviewingItem() : nullptr;
    if (!item) return;
    // The button is not refreshed here; OnItemApplied does that when the controller raises
    // ItemApplied.
    shop->ReportEvent("apply", PageName(item->ItemType()), item->ItemId(), 0, "view");
    shop->ApplyAndSaveItem(*item);
}

void ShopPreviewWindow::OnAdsButton() {
    ShopController* shop = ShopController::Instance();
    if (AbstractItemData* item = shop ? shop->PreviewingItem() : nullptr)
        shop->PurchaseItem(*item, "view");
}

void ShopPreviewWindow::OnSelectButton(bool next) {
    ShopController* shop = ShopController::Instance();
    if (!shop) return;
    // The step changes what PreviewingItem returns, so both refreshes must come after it.
    shop->PreviewNextItem(next);
    RefreshApplyButton();
    UpdateAdsCounter(nullptr);
}

void ShopPreviewWindow::OnItemApplied() {
    // A closed window can skip this, as OnShow refreshes the button anyway.
    if (Opened()) RefreshApplyButton();
}

}  // namespace game
