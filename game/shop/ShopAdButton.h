#pragma once

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"

namespace game {

class AbstractItemData;

// The advertisement button of a tile or of the preview: a single-advertisement look, or a
// counter "watched/needed" while an item needs several.
class ShopAdButton : public engine::Component {
public:
    engine::Handle<engine::Button> _button;
    engine::Handle<engine::RichLabel> _adCounter;
    engine::Handle<engine::GameObject> _oneAd;
    engine::Handle<engine::GameObject> _multipleAds;

    engine::Signal<>& onClick() { return _button->onClick; }

    void UpdateAdCounter(const AbstractItemData& item);
    void ToggleAdCounter(bool state);
};

}  // namespace game
