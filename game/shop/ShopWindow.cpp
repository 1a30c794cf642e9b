/*
 * Runs the shop's pages and keeps one tile marked as the applied one. Showing the window, pressing
 * a tab and swiping all end in OpenPage, which rebuilds the tiles through ShopWindowContent and
 * selects the tile it gets back. When ShopController reports an applied item, the mark moves
 * without a rebuild. Swiping is switched on with the window and off while the pack preview covers
 * it.
 */
#include "game/shop/ShopWindow.h"

#include "game/shop/HorizontalSwipeManager.h"
#include "game/shop/ShopController.h"
#include "game/shop/ShopItem.h"
#include "game/shop/ShopPackPreviewWindow.h"
#include "game/shop/ShopPageButton.h"
#include "game/shop/ShopWindowContent.h"

namespace game {

void ShopWindow::OnFirstOpen() {
    if (engine::Button* b = _closeButton.Get())
        b->onClick.AddListener(this, [] {
            if (ShopController* shop = ShopController::Instance()) shop->CloseShop();
        });
    const std::pair<engine::Handle<ShopPageButton>*, Page> tabs[] = {
        {&_backgroundButton, Page::Background},
        {&_boardButton, Page::Board},
        {&_setButton, Page::Set}};
    // The init-capture copies the page into the lambda, because a structured binding cannot be
    // captured by plain name before C++20.
    for (const auto& [tab, page] : tabs)
        if (ShopPageButton* t = tab->Get())
            t->onClick().AddListener(this, [this, page = page] { OpenPage(page); });
    if (HorizontalSwipeManager* swipe = _swipe.Get()) {
        swipe->SwipeE().AddListener(this, [this](const engine::Finger&) { Turn(-1); });
        swipe->SwipeW().AddListener(this, [this](const engine::Finger&) { Turn(1); });
    }
    if (ShopController* shop = ShopController::Instance())
        shop->ItemApplied.AddListener(this,
                                      [this](AbstractItemData& item) { OnItemApplied(item); });
}

void ShopWindow::Turn(int step) {
    // Relies on the three pages being numbered 0 to 2: a step back from 0 gives -1, which Mod
    // turns into 2, and a step on from 2 gives 3, which becomes 0. Mod adds 3 just once, enough
    // for steps of one.
    OpenPage(static_cast<Page>(Mod(static_cast<int>(_selectedPage) + step, 3)));
}

void ShopWindow::OnShow() {
    OpenPage(_selectedPage);
    if (HorizontalSwipeManager* swipe = _swipe.Get()) swipe->SetActive(true);
}

void ShopWindow::OnHide() {
    if (HorizontalSwipeManager* swipe = _swipe.Get()) swipe->SetActive(false);
    HidePackPreviewWindow();
}

void ShopWindow::OpenPage(Page page) {
    ShopWindowContent* content = _shopWindowContent.Get();
    if (!content) return;
    // The old tiles go first, since FillPageWithContent adds to the list. The selection is dropped
    // with them, as it points at one of those tiles.
    content->ClearItems();
    _selectedItem.Reset();
    ShopItem* applied = content->FillPageWithContent(page);
    if (ShopItem* old = _selectedItem.Get()) old->SetSelected(false);
    if (applied) {
        _selectedItem = applied;
        applied->SetSelected(true);
    }
    // Pending layout is run first, then the holder is switched off and on to make it stack the
    // groups again with the new page's heights.
    engine::Canvas::ForceUpdateCanvases();
    if (engine::VerticalLayoutGroup* holder = _contentHolder.Get()) {
        holder->SetEnabled(false);
        holder->SetEnabled(true);
    }
    if (engine::ScrollColumn* scroll = _scroll.Get()) {
        // Momentum left from the previous page would carry the new one away from its top.
        scroll->StopMovement();
        scroll->SetVerticalNormalizedPosition(1);
    }
    const std::pair<engine::Handle<ShopPageButton>*, Page> tabs[] = {
        {&_backgroundButton, Page::Background},
        {&_boardButton, Page::Board},
        {&_setButton, Page::Set}};
    for (const auto& [tab, p] : tabs)
        if (ShopPageButton* t = tab->Get()) t->SetSelected(p == page);
    // Stored last: without a content component the method has already returned and the old page
    // stays current.
    _selectedPage = page;
}

void ShopWindow::OnItemApplied(AbstractItemData& item) {
    // Nothing is lost by ignoring an item of another page or a closed shop, because OpenPage asks
    // for the applied item again when it builds that page.
    if (!Opened() || item.ItemType() != _selectedPage) return;
    if (ShopItem* old = _selectedItem.Get()) old->SetSelected(false);
    ShopWindowContent* content = _shopWindowContent.Get();
    ShopItem* tile = content ? content->GetItemWithId(item.ItemId()) : nullptr;
    // Assigned even when null, so an item without a tile here leaves nothing selected.
    _selectedItem = tile;
    if (!tile) return;
    tile->UpdateButtons();
    tile->SetSelected(true);
}

void ShopWindow::UpdateItemsAdCounter() {
    if (!Opened()) return;
    if (ShopWindowContent* content = _shopWindowContent.Get()) content->UpdateItemsAdCounter();
}

void ShopWindow::ShowPackPreviewWindow(SetItemData& set) {
    // Otherwise a swipe over the preview would turn the page beneath it.
    if (HorizontalSwipeManager* swipe = _swipe.Get()) swipe->SetActive(false);
    if (ShopPackPreviewWindow* pack = _packPreviewWindow.Get()) {
        pack->gameObject().SetActive(true);
        pack->SetPackToPreview(set);
    }
}

void ShopWindow::HidePackPreviewWindow() {
    ShopPackPreviewWindow* pack = _packPreviewWindow.Get();
    // Read before the panel is switched off. Swiping comes back just when a preview was really up
    // and the shop is still open; a call with no preview leaves it as it was.
    const bool wasShown = pack && pack->gameObject().activeSelf();
    if (pack) pack->gameObject().SetActive(false);
    if (wasShown && Opened())
        if (HorizontalSwipeManager* swipe = _swipe.Get()) swipe->SetActive(true);
}

}  // namespace game
