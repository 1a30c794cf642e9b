#pragma once

#include "engine/ui/Ui.h"

namespace game {

// A button that also reports the moment a press begins on it (the primary pointer only),
// after its pressed look; clicks go through onClick as on any button.
class ExtButton : public engine::Button {
public:
    engine::Signal<>& onDownEvent() { return onDown; }
};

}  // namespace game
