#include "game/gameplay/GameController.h"

#include "engine/core/Log.h"
#include "game/gameplay/GameClock.h"

namespace game {

GameController* GameController::instance = nullptr;

void GameController::Awake() {
    instance = this;
}

void GameController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void GameController::SavePlayTime() {
    if (!GameClock::Instance) {
        engine::Log::Warning("GameController: no game clock; play time not saved");
        return;
    }
    playTime = GameClock::Instance->TimeInGame();
}

}  // namespace game
