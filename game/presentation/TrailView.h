#pragma once

#include "engine/core/Core.h"

namespace engine {
class TrailRenderer;
}

namespace game {

class Trail;

// Lets a cube's trail ribbon follow the gameplay's switch: it emits while the cube flies and
// fades out after.
class TrailView : public engine::Component {
public:
    Trail* trail = nullptr;
    engine::TrailRenderer* ribbon = nullptr;

protected:
    void LateUpdate() override;
};

}  // namespace game
