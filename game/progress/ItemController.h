#pragma once

#include "engine/core/Core.h"

namespace game {

class LevelController;

// Stand-in for the booster controller until it lands: keeps the two stocks in the game record
// and turns a use into the special cube in hand; the stock drops when that cube is fired.
class ItemController : public engine::Component {
public:
    static ItemController* instance;

    ItemController();
    ~ItemController() override;

    void Init(LevelController* levelController);
    // Puts a dynamite (bomb) or a joker (heart) in hand when the stock allows.
    bool UseBomb();
    bool UseHeart();

private:
    void OnItemUsed(int type);
    LevelController* _levelController = nullptr;
};

}  // namespace game
