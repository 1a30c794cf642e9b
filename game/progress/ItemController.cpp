#include "game/progress/ItemController.h"

#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/MainConfig.h"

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
    GameController* gc = GameController::instance;
    if (!gc) return;
    gc->events.itemUsed.AddListener(this, [this](int t) { OnItemUsed(t); });
    if (MainConfig::instance) {
        bombs.config = &MainConfig::instance->bombConfig;
        hearts.config = &MainConfig::instance->heartConfig;
    }
    bombs.SetCount(gc->gameData.itemBombs);
    hearts.SetCount(gc->gameData.itemHearts);
    bombs.use.AddListener(this, [this] { UseBomb(); });
    hearts.use.AddListener(this, [this] { UseHeart(); });
    bombs.purchase.AddListener(this, [this] { OfferOne(bombs); });
    hearts.purchase.AddListener(this, [this] { OfferOne(hearts); });
}

bool ItemController::UseBomb() {
    if (!_levelController || bombs.count() <= 0 || !_levelController->IsReadyToCreateSpecialCube())
        return false;
    _levelController->CreateBomb();
    return true;
}

bool ItemController::UseHeart() {
    if (!_levelController || hearts.count() <= 0 || !_levelController->IsReadyToCreateSpecialCube())
        return false;
    _levelController->CreateHeart();
    return true;
}

void ItemController::OnItemUsed(int type) {
    GameController* gc = GameController::instance;
    if (!gc || (type != 0 && type != 1)) return;
    ItemData& stock = type == 0 ? bombs : hearts;
    if (stock.count() > 0) stock.SetCount(stock.count() - 1);
    gc->gameData.itemBombs = bombs.count();
    gc->gameData.itemHearts = hearts.count();
    gc->SaveGame();
}

void ItemController::OfferOne(const ItemData& stock) {
    GameController* gc = GameController::instance;
    if (!gc) return;
    _offer.config = stock.config;
    _offer.SetCount(1);
    gc->events.showGetItemWindow.Invoke(_offer);
}

}  // namespace game
