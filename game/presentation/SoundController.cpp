#include "game/presentation/SoundController.h"

namespace game {

SoundController* SoundController::instance = nullptr;

}  // namespace game
