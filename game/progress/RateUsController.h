#pragma once

#include <string>

#include "engine/core/Core.h"

namespace game {

class GameController;

// When to ask the player to rate the game: after a run once enough levels have passed since
// the last prompt, after a run once the app has run long enough, and after the first 2048.
// At most one prompt a day, and none after the player once pressed the rate button. It keeps
// no state: the rate-us window records each showing in the analytics record and the rating in
// the game record, which the questions read.
class RateUsController : public engine::Component {
public:
    // Only for the milestone windows' question below, until they are handed the controller.
    static RateUsController* instance;

    static inline const std::string PL_AFTER_CUBE_2048 = "after_cube_2048";
    static inline const std::string PL_AFTER_LEVEL_20 = "after_level_20";
    static inline const std::string PL_AFTER_20_MIN = "after_20_min";
    // Seconds of game time since the app started (15 minutes, whatever the placement says).
    static inline float TIME_TO_RATE_US = 900;
    static inline int LEVEL_TO_RATE_US = 20;
    static constexpr int kPause = 86400;  // seconds between two prompts
    // The app's store page, a setting the scene fills in.
    static inline std::string STORE_URL;

    // The game whose records say when the prompt was last shown and whether the player rated.
    explicit RateUsController(GameController& game);
    ~RateUsController() override;

    bool NeedToShowRateUsLevel(int level) const;
    bool NeedToShowRateUsTime(int level) const;
    bool ShowAfterCollapse(int cubeNumber) const;
    // ShowAfterCollapse of the scene's controller; false without one.
    static bool NeedToShowRateUsAfterCollapse(int cubeNumber);
    // Opens the store page.
    static void RateUs();

private:
    bool IsRateUsReady() const;

    GameController& _game;
};

}  // namespace game
