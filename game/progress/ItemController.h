#pragma once

#include <functional>
#include <string>

#include "engine/core/Core.h"
#include "game/gameplay/ItemData.h"

namespace game {

class GameController;
class LevelController;
class MainConfig;
struct ItemConfig;

// The booster stocks (bombs and hearts) and the ways to get more. A use puts a dynamite or a
// joker in hand; the stock drops by one only when that cube is fired. Counts are kept in the
// game record and saved at every change.
class ItemController : public engine::Component {
public:
    // The windows still reach the stocks through this; everything else is handed the controller.
    static ItemController* instance;

    ItemData bombs;
    ItemData hearts;
    // Milestone rewards handed out in this run of the app; odd offers hearts, even bombs.
    int counter = 0;
    // The pending rewarded booster advertisement: what it gives once watched.
    int itemTypeToGive = -1;
    int itemCountToGive = 0;

    // The game whose record keeps the stocks, and the configuration of the two boosters.
    ItemController(GameController& game, const MainConfig& config);
    ~ItemController() override;

    // Starts the stocks from the saved counts and listens for fired boosters.
    void Init(LevelController* levelController);

    // Adds count (may be negative) to the stock of itemType (0 bomb, 1 heart), kept between 0
    // and the largest int; any other kind changes nothing. Saves the game record either way.
    void GiveItems(int itemType, int count);
    // Shows a rewarded advertisement; once it was watched gives the boosters, then runs
    // onSuccess. A video that is not shown or not finished gives nothing.
    void ShowAdAndGiveItems(int itemType, int itemCount, const std::string& placement,
                            std::function<void()> onSuccess);
    // The milestone window's offer: two boosters, hearts and bombs by turns.
    ItemData GetRewardForCubeNumber(int cubeNumber);

    // The offer the get-item window shows; lives as long as the controller.
    ItemData& getItemOffer() { return _offer; }

private:
    void OnBombsUse();
    void OnHeartsUse();
    void Use(ItemData& stock, void (LevelController::*createSpecial)());
    void OnBombsPurchase();
    void OnHeartsPurchase();
    void Offer(const ItemConfig& config);
    void OnItemUsed(int itemType);
    void OnRewardedSuccess();
    void SaveCounts();
    const ItemConfig& ConfigOf(int itemType) const;

    GameController& _game;
    const MainConfig& _config;
    LevelController* _levelController = nullptr;
    bool _inited = false;
    ItemData _offer;
    std::function<void()> _onSuccess;
};

}  // namespace game
