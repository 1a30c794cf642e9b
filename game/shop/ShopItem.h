#pragma once

#include <string>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"

namespace game {

class AbstractItemData;
class EventsController;
class LocalizedItem;
class ShopAdButton;

// One tile of the shop window: the item's picture, an outline while it is the applied one,
// and its buttons: apply (owned), advertisement (not owned) and preview. Tiles are made for
// the open page and destroyed with it; their buttons sound themselves.
class ShopItem : public engine::Component {
public:
    engine::Handle<engine::GameObject> _itemOutline;
    engine::Handle<engine::Image> _itemImage;
    engine::Handle<engine::Button> _applyButton;
    engine::Handle<ShopAdButton> _adButton;
    engine::Handle<engine::Button> _previewButton;
    engine::Handle<engine::GameObject> _previewIcon;
    AbstractItemData* _itemData = nullptr;
    EventsController* _bus = nullptr;  // for the click sound

    std::string ItemId() const;

    virtual void SetItem(AbstractItemData& item);
    void SetSelected(bool selected);
    void UpdateButtons();
    void UpdateAdsCounter();

    void OnApplyButton();
    void OnPreviewButton();
    void OnAdsButton();

protected:
    void Awake() override;
    void SetPreviewEnabled(bool enabled);
    void ClickSound();
    static void SetActive(engine::Handle<engine::Button>& button, bool active);
};

// A simple set: its name beside the picture.
class ShopSetItem : public ShopItem {
public:
    engine::Handle<engine::RichLabel> _wideItemName;
    engine::Handle<LocalizedItem> _localizedItem;
    void SetItem(AbstractItemData& item) override;
};

// A pack of sets: previewed in the pack overlay, never applied.
class ShopMultipleSetItem : public ShopItem {
public:
    engine::Handle<engine::RichLabel> _wideItemName;
    engine::Handle<LocalizedItem> _localizedItem;
    void SetItem(AbstractItemData& item) override;
};

// The special offer: a pack bought as it stands, without a preview.
class ShopSpecialOfferItem : public ShopItem {
public:
    engine::Handle<engine::RichLabel> _label;
    engine::Handle<LocalizedItem> _localizedItem;
    void SetItem(AbstractItemData& item) override;
};

}  // namespace game
