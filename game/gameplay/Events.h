#pragma once

#include <string>

#include "engine/core/Core.h"
#include "engine/math/Math.h"

namespace game {

class ItemData;

// The payload kinds of the game's bus.
using Event = engine::Signal<>;
using IntEvent = engine::Signal<int>;
using BoolEvent = engine::Signal<bool>;
using StringEvent = engine::Signal<const std::string&>;
using FloatEvent = engine::Signal<float>;
using ScoreFlyEvent = engine::Signal<int, engine::Vector3>;  // amount, position
using AdEvent = engine::Signal<const std::string&, bool>;
using ItemEvent = engine::Signal<ItemData&>;

}  // namespace game
