/*
 * Measures play time as stored seconds plus real time since start-up minus background stays, and
 * has the game save it whenever the app goes to the background.
 */
#include "game/gameplay/GameClock.h"

#include "engine/core/Core.h"
#include "engine/math/Math.h"
#include "game/gameplay/GameController.h"

namespace game {

GameClock* GameClock::Instance = nullptr;

void GameClock::Awake() {
    Instance = this;
}

void GameClock::OnDestroy() {
    // Leaves the pointer alone if another clock has taken over.
    if (Instance == this) Instance = nullptr;
}

int GameClock::TimeInGame() const {
    // With 100 stored, 60 since start-up and 20 in the background, the result is 140.
    return engine::Mathf::RoundToInt(StartPlayTime + engine::Time::realtimeSinceStartup() -
                                     _timeSpentInPause);
}

void GameClock::OnApplicationPause(bool paused) {
    // A repeated notice must not count one background stay twice or lose its start.
    if (paused == _inBackground) return;
    _inBackground = paused;
    if (paused) {
        _pauseTime = engine::Time::realtimeSinceStartup();
        if (game) game->SavePlayTime();
    } else {
        _timeSpentInPause += engine::Time::realtimeSinceStartup() - _pauseTime;
    }
}

}  // namespace game
