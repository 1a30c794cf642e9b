#pragma once

#include "engine/core/Core.h"

namespace game {

// Stand-in for the in-game HUD until it lands: the calls the game controller makes.
class IngameUiController : public engine::Component {
public:
    bool hidden = false;
    void UpdateIngameUi() {}
    void Hide() { hidden = true; }
};

}  // namespace game
