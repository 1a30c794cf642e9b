#pragma once

#include "engine/core/Core.h"
#include "game/gameplay/ItemConfig.h"

namespace game {

// One stock of one booster kind (or an offer of some boosters). Setting the count always
// raises countChanged, also with the same value, so a panel can redraw from it.
class ItemData {
public:
    const ItemConfig* config = nullptr;
    engine::Signal<int> countChanged;
    // Raised by the HUD: the player taps the booster holding some, or asks for more.
    engine::Signal<> use;
    engine::Signal<> purchase;

    int count() const { return _count; }
    void SetCount(int value) {
        _count = value;
        countChanged.Invoke(value);
    }
    ItemType type() const { return config ? config->type : ItemType::Bomb; }

private:
    int _count = 0;
};

}  // namespace game
