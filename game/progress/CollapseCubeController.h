#pragma once

#include "engine/core/Core.h"

namespace game {

class GameController;

// Decides when a merge earns a milestone window: 128 and 256 once per level, every higher
// number each time it is made, two seconds after the merge (a chain shows only its last
// number), the big window from 2048. On the player's first day it also reports the first
// merge of each number from 2048 up.
class CollapseCubeController : public engine::Component {
public:
    static constexpr int MIN_REWARD_VALUE = 128;
    static constexpr int BIG_CUBE_VALUE = 2048;
    static constexpr int MAX_REPORTED_VALUE = 524288;
    static constexpr float kShowDelay = 2;     // seconds of game time
    static constexpr float kShopWait = 0.25f;  // how often a window due under the shop looks again

    // The merge result whose window is pending or was last shown.
    int savedNumber = MIN_REWARD_VALUE;

    // The game whose merges, records and windows it watches.
    explicit CollapseCubeController(GameController& game) : _game(game) {}

    // The once-per-level flags of the live game record; false (and not written) without one.
    bool show64() const;
    bool show128() const;
    bool show256() const;
    void SetShow64(bool value);
    void SetShow128(bool value);
    void SetShow256(bool value);

    void ShowCubeCollapsed();
    void CancelCubeShow();
    void ResetController();
    void ReportCube(int cubeNumber);
    bool IsFirstDay() const;

protected:
    void Start() override;

private:
    void OnCubeCollapsed(int number);
    void OnLevelChanged(int level);

    GameController& _game;
};

}  // namespace game
