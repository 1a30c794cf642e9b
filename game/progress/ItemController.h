#pragma once

#include "engine/core/Core.h"
#include "game/gameplay/ItemData.h"

namespace game {

class LevelController;

// Stand-in for the booster controller until it lands: keeps the two stocks (copied into the
// game record at every change) and turns a use into the special cube in hand; the stock drops
// when that cube is fired. Asking for more raises the get-item window with an offer of one.
class ItemController : public engine::Component {
public:
    static ItemController* instance;

    ItemData bombs;
    ItemData hearts;

    ItemController();
    ~ItemController() override;

    void Init(LevelController* levelController);
    // Puts a dynamite (bomb) or a joker (heart) in hand when the stock allows.
    bool UseBomb();
    bool UseHeart();

private:
    void OnItemUsed(int type);
    void OfferOne(const ItemData& stock);
    LevelController* _levelController = nullptr;
    ItemData _offer;
};

}  // namespace game
