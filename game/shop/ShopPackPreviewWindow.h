#pragma once

#include <array>
#include <list>
#include <string>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"

namespace game {

class HorizontalSwipeManager;
class LocalizedItem;
class SetItemData;
class ShopWindow;

// The overlay of the shop window that shows what a pack holds: its sets', backgrounds' and
// boards' pictures in a ring, the current one in the centre between its neighbours.
class ShopPackPreviewWindow : public engine::Component {
public:
    std::array<engine::Handle<engine::Image>, 3> _previewImages;  // left, centre, right
    engine::Handle<HorizontalSwipeManager> _swipe;
    engine::Handle<engine::Button> _prevButton;
    engine::Handle<engine::Button> _nextButton;
    engine::Handle<LocalizedItem> _packLabel;
    engine::Handle<engine::Button> _getButton;
    engine::Handle<engine::Button> _closeButton;
    engine::Handle<ShopWindow> _shopWindow;
    std::list<std::string> _previewSprites;
    std::list<std::string>::iterator _currentSprite;
    SetItemData* _previewItem = nullptr;

    void SetPackToPreview(SetItemData& set);
    void ScrollItems(bool right);
    void ClosePreviewWindow();

protected:
    void Awake() override;

private:
    void Show();
    void OnGetButton();
};

}  // namespace game
