/*
 * The newest component becomes the instance; destroying an older one leaves it.
 */
#include "game/integration/ABController.h"

namespace game {

ABController* ABController::instance = nullptr;

ABController::ABController() {
    instance = this;
}

ABController::~ABController() {
    if (instance == this) instance = nullptr;
}

}  // namespace game
