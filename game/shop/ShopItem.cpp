/*
 * Fills a shop tile from its item and passes taps on its buttons to the shop controller, which
 * makes the changes. SetItem has to come first, as the tap handlers do nothing without an item.
 * The tiles for sets, packs and the offer run the shared SetItem and then switch off the buttons
 * their kind does not use, so their own switches must follow that call.
 */
#include "game/shop/ShopItem.h"

#include "game/content/ShopItems.h"
#include "game/gameplay/EventsController.h"
#include "game/localisation/LocalizedItem.h"
#include "game/presentation/Pictures.h"
#include "game/shop/ShopAdButton.h"
#include "game/shop/ShopController.h"
#include "game/ui/UiController.h"

namespace game {

namespace {

// The name on a set's tile: its text key's translation when it has one.
void ShowName(const AbstractItemData& item, engine::Handle<engine::RichLabel>& label,
              engine::Handle<LocalizedItem>& localized) {
    // The plain name goes in first and remains when the item has no text key.
    if (engine::RichLabel* l = label.Get()) l->text = item.ItemName();
    if (LocalizedItem* l = localized.Get(); l && !item.LocalizationKey().empty()) {
        l->stringId = item.LocalizationKey();
        l->ApplyLocalizedString();
    }
}

bool IsSimpleSet(const AbstractItemData& item) {
    const auto* set = dynamic_cast<const SetItemData*>(&item);
    return set && set->IsSimple();
}

}  // namespace

std::string ShopItem::ItemId() const {
    return _itemData ? _itemData->ItemId() : std::string();
}

void ShopItem::Awake() {
    if (engine::Button* b = _applyButton.Get())
        b->onClick.AddListener(this, [this] { OnApplyButton(); });
    if (engine::Button* b = _previewButton.Get())
        b->onClick.AddListener(this, [this] { OnPreviewButton(); });
    if (ShopAdButton* b = _adButton.Get())
        b->onClick().AddListener(this, [this] { OnAdsButton(); });
    // Hidden until UpdateButtons learns whether the item is owned.
    SetActive(_applyButton, false);
}

void ShopItem::ClickSound() {
    if (_bus) _bus->playSound.Invoke(UiController::SOUND_UI_BUTTON);
}

void ShopItem::SetActive(engine::Handle<engine::Button>& button, bool active) {
    if (engine::Button* b = button.Get()) b->gameObject().SetActive(active);
}

void ShopItem::SetPreviewEnabled(bool enabled) {
    if (engine::Button* b = _previewButton.Get()) b->SetInteractable(enabled);
    if (engine::GameObject* icon = _previewIcon.Get()) icon->SetActive(enabled);
}

void ShopItem::SetItem(AbstractItemData& item) {
    _itemData = &item;
    if (engine::Image* image = _itemImage.Get()) {
        image->sprite = Pictures::Get(item.ItemShopImage());
        // Without a picture the image is made transparent instead of showing as a bare block.
        if (!image->sprite) image->color.a = 0;
    }
    // The buttons come first: UpdateAdsCounter writes only to an advertisement button that is
    // active, and UpdateButtons decides that.
    UpdateButtons();
    UpdateAdsCounter();
}

void ShopItem::UpdateButtons() {
    ShopController* shop = ShopController::Instance();
    if (!_itemData || !shop) return;
    const bool owned = shop->IsBought(*_itemData);
    SetActive(_applyButton, owned);
    if (ShopAdButton* ad = _adButton.Get()) ad->gameObject().SetActive(!owned);
    const auto* set = dynamic_cast<const SetItemData*>(_itemData);
    // An owned pack loses its preview, while an owned simple set or single item keeps it.
    if (owned && set && set->SetType() == ShopSetType::MultipleSet) SetPreviewEnabled(false);
}

// The applied item offers neither apply nor preview. Ownership is not asked here; UpdateButtons
// does that and overwrites the apply button's state.
void ShopItem::SetSelected(bool selected) {
    if (engine::GameObject* outline = _itemOutline.Get()) outline->SetActive(selected);
    SetActive(_applyButton, !selected);
    SetPreviewEnabled(!selected);
}

void ShopItem::UpdateAdsCounter() {
    ShopAdButton* ad = _adButton.Get();
    if (ad && _itemData && ad->gameObject().activeInHierarchy()) ad->UpdateAdCounter(*_itemData);
}

void ShopItem::OnApplyButton() {
    ShopController* shop = ShopController::Instance();
    if (!_itemData || !shop) return;
    ClickSound();
    shop->ReportEvent("apply", PageName(_itemData->ItemType()), _itemData->ItemId(), 0, "main");
    // Kept last because it closes the shop, and tiles are destroyed with their page.
    shop->ApplyAndSaveItem(*_itemData);
}

void ShopItem::OnPreviewButton() {
    ShopController* shop = ShopController::Instance();
    if (!_itemData || !shop) return;
    ClickSound();
    shop->PreviewItem(*_itemData);
}

void ShopItem::OnAdsButton() {
    ShopController* shop = ShopController::Instance();
    if (!_itemData || !shop) return;
    ClickSound();
    shop->PurchaseItem(*_itemData, "main");
}

void ShopSetItem::SetItem(AbstractItemData& item) {
    ShowName(item, _wideItemName, _localizedItem);
    ShopItem::SetItem(item);
    // The shared SetItem switches the preview off only for an owned pack, so the tile settles it
    // here either way.
    SetPreviewEnabled(IsSimpleSet(item));
}

void ShopMultipleSetItem::SetItem(AbstractItemData& item) {
    ShowName(item, _wideItemName, _localizedItem);
    ShopItem::SetItem(item);
    // The shared SetItem has shown the apply button if the pack is owned; a pack cannot be
    // applied, so it goes again.
    SetActive(_applyButton, false);
}

void ShopSpecialOfferItem::SetItem(AbstractItemData& item) {
    ShowName(item, _label, _localizedItem);
    ShopItem::SetItem(item);
    // An offer has neither preview nor apply, which leaves the advertisement button until it is
    // owned.
    SetPreviewEnabled(false);
    SetActive(_applyButton, false);
}

}  // namespace game
