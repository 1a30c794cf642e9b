#pragma once

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"

namespace game {

// The aiming hint: a hand and a line of text, shown and hidden by the HUD.
class HintPanel : public engine::Component {
public:
    engine::Handle<engine::Image> handImage;
};

// The new-best badge, shown and animated by the HUD.
class IngameHighscorePanel : public engine::Component {};

}  // namespace game
