#pragma once

#include <vector>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"
#include "game/integration/LeaderboardService.h"

namespace game {

// The leaderboard's own screen: the best scores with their dates over a dimmed game, and a
// close button. Only one is open at a time.
class LeaderboardScreen : public engine::Component {
public:
    static constexpr int kSortingOrder = 950;
    static constexpr int kRows = 10;

    static LeaderboardScreen& Show(engine::Scene& scene,
                                   const std::vector<LeaderboardService::Entry>& entries);
    static LeaderboardScreen* Current();

    void Close();
    int rowCount() const { return _rows; }
    engine::Button* closeButton() const { return _close; }

private:
    void Build(const std::vector<LeaderboardService::Entry>& entries);

    int _rows = 0;
    engine::Button* _close = nullptr;
};

}  // namespace game
