#pragma once

#include <functional>

#include "engine/core/Core.h"

namespace game {

// Stand-in for the remote-config component: Init calls back at once with nothing to apply.
class ABController : public engine::Component {
public:
    void Init(const std::function<void()>& onReady) {
        if (onReady) onReady();
    }
};

}  // namespace game
