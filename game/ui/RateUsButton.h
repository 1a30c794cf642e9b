#pragma once

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"

namespace game {

// The rate button's look: its colour says whether a star is chosen. The button itself stays
// tappable, so that a tap without stars can show the hint; the window checks buttonEnabled.
class RateUsButton : public engine::Component {
public:
    engine::Handle<engine::Button> button;  // on the same object
    engine::Handle<engine::Image> buttonImage;
    engine::Handle<engine::RichLabel> buttonText;
    engine::Color enabledColor{1, 1, 1, 1};
    engine::Color disabledColor{0.6f, 0.6f, 0.6f, 1};
    bool buttonEnabled = true;

    void SetButtonEnabled(bool value) {
        buttonEnabled = value;
        if (engine::Image* image = buttonImage.Get())
            image->color = value ? enabledColor : disabledColor;
    }

protected:
    void Awake() override { button = GetComponent<engine::Button>(); }
};

}  // namespace game
