/*
 * Keeps the two booster stocks in step with the game record and turns their buttons into cubes,
 * offers and rewards. Init must run first: it copies the saved counts into the stocks and hooks up
 * the listeners. A press of use asks the level controller for a special cube, or shows an offer
 * when the stock is empty. The fired cube comes back as the itemUsed event, and that, like a
 * watched video, ends in GiveItems, which changes the count and saves it.
 */
#include "game/progress/ItemController.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/MainConfig.h"

namespace game {

ItemController* ItemController::instance = nullptr;

namespace {
constexpr int kBomb = static_cast<int>(ItemType::Bomb);
constexpr int kHeart = static_cast<int>(ItemType::Heart);

// A stock stays between 0 and the largest int, whatever a file or a caller hands us.
int ClampStock(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, 0, std::numeric_limits<int>::max()));
}
}  // namespace

ItemController::ItemController(GameController& game, const MainConfig& config)
    : _game(game), _config(config) {
    instance = this;
}

ItemController::~ItemController() {
    // A newer controller may have taken the pointer already; it must not be cleared then.
    if (instance == this) instance = nullptr;
}

// A kind other than heart gets the bomb configuration.
const ItemConfig& ItemController::ConfigOf(int itemType) const {
    return itemType == kHeart ? _config.heartConfig : _config.bombConfig;
}

void ItemController::Init(LevelController* levelController) {
    GameController* gc = &_game;
    _levelController = levelController;
    gc->events.itemUsed.AddListener(this, [this](int t) { OnItemUsed(t); });

    // Tested before ClampStock hides the sign. A stored -3 starts the stock at 0, and the record
    // keeps -3 until the next save.
    const GameData& data = gc->gameData;
    if (data.itemBombs < 0 || data.itemHearts < 0)
        engine::Log::Warning(
            "ItemController: negative booster counts in the game record read as 0");
    bombs.config = &ConfigOf(kBomb);
    bombs.SetCount(ClampStock(data.itemBombs));
    bombs.use.AddListener(this, [this] { OnBombsUse(); });
    bombs.purchase.AddListener(this, [this] { OnBombsPurchase(); });
    hearts.config = &ConfigOf(kHeart);
    hearts.SetCount(ClampStock(data.itemHearts));
    hearts.use.AddListener(this, [this] { OnHeartsUse(); });
    hearts.purchase.AddListener(this, [this] { OnHeartsPurchase(); });
    // Set last, once both stocks hold the saved counts; until then GiveItems refuses to work.
    _inited = true;
}

// ---------------------------------------------------------------------------------------------
// Using a booster: the special cube comes into hand; the stock drops when it is fired.

void ItemController::OnBombsUse() {
    Use(bombs, &LevelController::CreateBomb);
}

void ItemController::OnHeartsUse() {
    Use(hearts, &LevelController::CreateHeart);
}

// An empty stock offers more instead.
void ItemController::Use(ItemData& stock, void (LevelController::*createSpecial)()) {
    if (stock.count() <= 0) {
        Offer(*stock.config);
        return;
    }
    // The count is not touched here. When no level controller is set, or it cannot take a special
    // cube now, the press does nothing and costs nothing.
    if (_levelController && _levelController->IsReadyToCreateSpecialCube())
        (_levelController->*createSpecial)();
}

void ItemController::OnItemUsed(int itemType) {
    GiveItems(itemType, -1);
}

// ---------------------------------------------------------------------------------------------
// Getting more

void ItemController::OnBombsPurchase() {
    Offer(ConfigOf(kBomb));
}

void ItemController::OnHeartsPurchase() {
    Offer(ConfigOf(kHeart));
}

void ItemController::Offer(const ItemConfig& config) {
    // One offer object serves both kinds and is filled anew each time, so a reference from
    // getItemOffer shows the latest offer.
    _offer.config = &config;
    _offer.SetCount(1);
    _game.events.showGetItemWindow.Invoke(_offer);
}

void ItemController::GiveItems(int itemType, int count) {
    if (!_inited) {
        // The stocks are not read yet; saving now would overwrite the stored counts.
        engine::Log::Error("ItemController: boosters given before Init; ignored");
        return;
    }
    // The sum is made in 64 bits before clamping: 2147483647 + 1 gives 2147483647 instead of
    // overflowing, and 0 - 1 gives 0.
    if (itemType == kBomb)
        bombs.SetCount(ClampStock(int64_t{bombs.count()} + count));
    else if (itemType == kHeart)
        hearts.SetCount(ClampStock(int64_t{hearts.count()} + count));
    SaveCounts();
}

void ItemController::SaveCounts() {
    _game.gameData.itemBombs = bombs.count();
    _game.gameData.itemHearts = hearts.count();
    _game.SaveGame();
}

void ItemController::ShowAdAndGiveItems(int itemType, int itemCount, const std::string& placement,
                                        std::function<void()> onSuccess) {
    // One request is remembered at a time; a new call replaces the kind, the count and the
    // callback.
    _onSuccess = std::move(onSuccess);
    itemTypeToGive = itemType;
    itemCountToGive = itemCount;
    // The video may end after this controller is gone; the handle then yields null and nothing is
    // given.
    engine::Handle<ItemController> self(this);
    _game.services().ads->ShowVideo(
        true, placement,
        [self] {
            if (ItemController* c = self.Get()) c->OnRewardedSuccess();
        },
        false);
}

void ItemController::OnRewardedSuccess() {
    GiveItems(itemTypeToGive, itemCountToGive);
    // Cleared before the callback runs, because the callback may start a new request whose values
    // a later reset would wipe out.
    itemTypeToGive = -1;
    itemCountToGive = 0;
    // The callback may close the window that asked, which may ask again: run a copy.
    if (std::function<void()> done = _onSuccess) done();
}

// The cube number plays no part. Each call moves the turn on, so asking twice for one window would
// change the kind: the first call gives two hearts, the second two bombs. Nothing is added to a
// stock here.
ItemData ItemController::GetRewardForCubeNumber(int /*cubeNumber*/) {
    ItemData reward;
    ++counter;
    reward.config = &ConfigOf(counter % 2 == 1 ? kHeart : kBomb);
    reward.SetCount(2);
    return reward;
}

}  // namespace game
