#pragma once

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"
#include "game/save/Page.h"
#include "game/ui/Window.h"

namespace game {

class AbstractItemData;
class HorizontalSwipeManager;
class SetItemData;
class ShopItem;
class ShopPackPreviewWindow;
class ShopPageButton;
class ShopWindowContent;

// The shop: three pages of tiles under their tabs, turned by the tabs or by swipes in a ring
// Background, Board, Set. The open page is kept between openings.
class ShopWindow : public AbstractWindow {
public:
    engine::Handle<engine::Button> _closeButton;
    engine::Handle<ShopPageButton> _backgroundButton;
    engine::Handle<ShopPageButton> _boardButton;
    engine::Handle<ShopPageButton> _setButton;
    engine::Handle<ShopWindowContent> _shopWindowContent;
    engine::Handle<engine::VerticalLayoutGroup> _contentHolder;
    engine::Handle<engine::ScrollColumn> _scroll;
    engine::Handle<HorizontalSwipeManager> _swipe;
    engine::Handle<ShopPackPreviewWindow> _packPreviewWindow;
    engine::Handle<ShopItem> _selectedItem;
    Page _selectedPage = Page::Background;

    void OpenPage(Page page);
    void UpdateItemsAdCounter();
    void ShowPackPreviewWindow(SetItemData& set);
    void HidePackPreviewWindow();
    static int Mod(int a, int b) { return a < 0 ? a + b : a % b; }

protected:
    void OnFirstOpen() override;
    void OnShow() override;
    void OnHide() override;

private:
    void OnItemApplied(AbstractItemData& item);
    void Turn(int step);
};

}  // namespace game
