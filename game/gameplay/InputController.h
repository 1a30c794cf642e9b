#pragma once

#include "engine/core/Core.h"

namespace game {

// A flag the start menu sets; the touch path does not read it.
class InputController : public engine::Component {
public:
    bool active = false;
};

}  // namespace game
