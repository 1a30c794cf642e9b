#pragma once

#include "engine/core/Core.h"
#include "engine/math/Math.h"

namespace game {

// A box marked out on the board (the death area, the coin drop area): no body, only a place
// that queries and random draws use. `center` is relative to the object's position.
class ZoneBox : public engine::Component {
public:
    engine::Vector3 center;
    engine::Vector3 size{1, 1, 1};
};

}  // namespace game
