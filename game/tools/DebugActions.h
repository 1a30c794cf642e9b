#pragma once

#include "engine/core/Core.h"

namespace game {

class GameController;
class HouseAdNetwork;
class IAdsService;
class LevelController;

// What the developer panel can do to the running game. Plain calls, so that tests drive them
// through the game scene without any drawing; the panel only puts buttons on them. Every call
// does nothing (and says so with false) while the part it needs is missing.
class DebugActions {
public:
    // The game it acts on; when that is gone (the scene went down), every call does nothing.
    explicit DebugActions(GameController& game);

    GameController* game() const { return _game.Get(); }

    // The level counter one up or down (not below 0); a fresh board of that level flies in.
    bool LevelUp();
    bool LevelDown();
    // Ends the run now, as won or as lost, through the level's own finish.
    bool Win();
    bool Lose();
    // Test advertisements under the panel's placements. True when one went to the screen.
    bool ShowTestInterstitial();
    bool ShowTestRewarded();
    // Shows the banner when hidden and hides it when shown; returns whether it is shown now.
    bool ToggleBanner();
    bool bannerShown() const { return _bannerShown; }
    // Writes the level snapshot now, or rebuilds the board from the stored one.
    bool SaveLevel();
    bool LoadLevel();
    // Advertisements on or off: off, no advertisement and no banner is shown.
    void SetAdsEnabled(bool enabled);
    bool adsEnabled() const;
    bool ShowMediationDebugger();
    // Footage mode: the HUD goes away, merges raise no milestones, a restart restores no
    // snapshot. Its boosters put a dynamite or a joker in hand without spending a stock.
    void SetMovieMode(bool on);
    bool movieMode() const;
    bool DropBomb();
    bool DropHeart();
    // How many times the panel's rewarded test advertisement paid out.
    int rewardsGranted() const { return _rewards; }

private:
    GameController* Game() const { return _game.Get(); }
    LevelController* Level() const;
    static IAdsService* Ads();
    static HouseAdNetwork* Network();
    bool Restart(int level);

    engine::Handle<GameController> _game;
    bool _bannerShown = true;  // every level start asks for the banner
    int _rewards = 0;
};

}  // namespace game
