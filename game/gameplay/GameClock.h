#pragma once

#include "engine/core/Core.h"

namespace game {

// The player's total play time across launches, without the time the app spent in the
// background.
class GameClock : public engine::Component {
public:
    static GameClock* Instance;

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
