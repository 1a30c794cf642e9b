#include "game/progress/ItemController.h"

#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"

namespace game {

ItemController* ItemController::instance = nullptr;

ItemController::ItemController() {
    instance = this;
}

ItemController::~ItemController() {
    if (instance == this) instance = nullptr;
}

void ItemController::Init(LevelController* levelController) {
    _levelController = levelController;
    if (GameController::instance)
        GameController::instance->events.itemUsed.AddListener(this,
                                                              [this](int t) { OnItemUsed(t); });
}

bool ItemController::UseBomb() {
    GameController* gc = GameController::instance;
    if (!gc || !_levelController || gc->gameData.itemBombs <= 0 ||
        !_levelController->IsReadyToCreateSpecialCube())
        return false;
    _levelController->CreateBomb();
    return true;
}

bool ItemController::UseHeart() {
    GameController* gc = GameController::instance;
    if (!gc || !_levelController || gc->gameData.itemHearts <= 0 ||
        !_levelController->IsReadyToCreateSpecialCube())
        return false;
    _levelController->CreateHeart();
    return true;
}

void ItemController::OnItemUsed(int type) {
    GameController* gc = GameController::instance;
    if (!gc) return;
    int& stock = type == 0 ? gc->gameData.itemBombs : gc->gameData.itemHearts;
    if (stock > 0) --stock;
    gc->SaveGame();
}

}  // namespace game
