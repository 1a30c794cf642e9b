#pragma once

#include "engine/core/Core.h"

namespace game {

// The streak behind a fired cube. Drawing reads `emitting`.
class Trail : public engine::Component {
public:
    bool emitting = false;
};

}  // namespace game
