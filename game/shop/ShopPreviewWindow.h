#pragma once

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"
#include "game/ui/Window.h"

namespace game {

class AbstractItemData;
class HorizontalSwipeManager;
class LocalizedItem;
class ShopAdButton;

// The item shown on the live level: arrows and swipes step through its page, back returns to
// the shop with the applied look restored, apply or an advertisement takes it.
class ShopPreviewWindow : public AbstractWindow {
public:
    engine::Handle<engine::Button> _backButton;
    engine::Handle<engine::Button> _applyButton;
    engine::Handle<engine::Button> _prevButton;
    engine::Handle<engine::Button> _nextButton;
    engine::Handle<ShopAdButton> _adButton;
    engine::Handle<HorizontalSwipeManager> _swipe;
    // The previewed item's name (its text key's translation when it has one).
    engine::Handle<engine::RichLabel> _itemName;
    engine::Handle<LocalizedItem> _localizedName;

    // The advertisement counter of `item`, or of the previewed item when null.
    void UpdateAdsCounter(const AbstractItemData* item);

    void OnBackButton();
    void OnApplyButton();
    void OnAdsButton();
    void OnSelectButton(bool next);

protected:
    void OnFirstOpen() override;
    void OnShow() override;
    void OnHide() override;

private:
    void RefreshApplyButton();
    void OnItemApplied();
};

}  // namespace game
