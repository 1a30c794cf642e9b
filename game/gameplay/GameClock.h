#pragma once

#include "engine/core/Core.h"

namespace game {

class GameController;

// The player's total play time across launches, without the time the app spent in the
// background.
class GameClock : public engine::Component {
public:
    // One of the game's few services: the game's clock, read wherever play time counts.
    static GameClock* Instance;

    // Scene-set: the game whose play time is saved when the app goes to the background.
    GameController* game = nullptr;

    // Play time stored by earlier launches, in seconds.
    float StartPlayTime = 0;

    // StartPlayTime + real time since start-up - background time, rounded to nearest.
    int TimeInGame() const;

    void OnApplicationPause(bool paused) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    float _pauseTime = 0;
    float _timeSpentInPause = 0;
    bool _inBackground = false;
};

}  // namespace game
