#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Core.h"

namespace game {

class GameController;

// Signs the player in to the leaderboard the first time it is asked for, posts run scores to
// the all-time table and opens the leaderboard screen. A score posted while signed out waits
// for the sign-in; the leaderboard opens once that score has reached it.
class SocialController : public engine::Component {
public:
    static std::string TABLE_ALL_TIME;

    // Set by its integration package: the game whose run a leaderboard opening reports.
    GameController* game = nullptr;

    bool socialActive = false;
    bool needToShowLeaderboard = false;
    int32_t lastScore = 0;
    bool scoreWasPosted = true;

    void PostScore(int32_t score);
    void ShowLeaderBoard();
    void Init();

private:
    void ActivateSocial();
    void OnScoreReported(bool success);
    void FinalizeScorePosting();
    void ReportWindowOpened();
};

}  // namespace game
