#pragma once

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"

namespace game {

// A page tab: the open page's tab cannot be pressed, shows its plate and white text; the
// others show only their text, in a softer colour.
class ShopPageButton : public engine::Component {
public:
    engine::Handle<engine::Button> _button;
    engine::Handle<engine::RichLabel> _text;
    engine::Handle<engine::Image> _plate;
    engine::Color _deselectedTextColor{0.8f, 0.78f, 1, 1};

    engine::Signal<>& onClick() { return _button->onClick; }

    void SetSelected(bool selected) {
        if (engine::Button* b = _button.Get()) b->SetInteractable(!selected);
        if (engine::RichLabel* t = _text.Get())
            t->color = selected ? engine::Color{1, 1, 1, 1} : _deselectedTextColor;
        if (engine::Image* p = _plate.Get()) p->gameObject().SetActive(selected);
    }
};

}  // namespace game
