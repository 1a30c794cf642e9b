#pragma once

#include "engine/core/Component.h"
#include "game/gameplay/EventsController.h"

namespace game {

// The central component of the game scene, through which every part reaches the event bus.
// The game flow fills it in; for now it holds the bus and the play-time save.
class GameController : public engine::Component {
public:
    static GameController* instance;

    // The bus exists as soon as the controller does, before anyone can subscribe.
    EventsController events;

    // Total play time in whole seconds as of the last SavePlayTime; the analytics record
    // takes it over once the save files exist.
    int playTime = 0;

    // Remembers the current total play time.
    void SavePlayTime();

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
