/*
 * Resolves the services on every call, with one shared static fallback.
 */
#include "game/gameplay/GameServices.h"

namespace game {

GameServices* GameServices::instance = nullptr;

GameServices& GameServices::Get() {
    static GameServices none;
    return instance ? *instance : none;
}

}  // namespace game
