#pragma once

#include "engine/core/Core.h"
#include "engine/math/Math.h"

namespace engine {
class Selectable;
}

namespace game {
class Cube;
class LevelController;
class LevelField;
}  // namespace game

namespace app {

// How well the bot plays. The defaults make a decent player who still misses now and then,
// so boards fill up and runs end.
struct AutoplaySkill {
    float thinkMin = 0.25f;  // seconds between a cube coming into hand and the press
    float thinkMax = 0.9f;
    float aimError = 0.3f;    // world units either side of the chosen spot
    float missChance = 0.1f;  // a shot that ignores the board
    int dragFrames = 6;       // frames the finger takes to slide to the spot
    // Chance, for each numbered cube in hand, of using a booster: a heart when no matching
    // cube is in reach, else a bomb. With none left the booster asks for more.
    float boosterChance = 0.1f;
};

// A bot for --autoplay. It presses, drags and lifts the pointer through the input system, so
// its shots take the player's road (touch relay, game controller, level controller). It aims
// at a cube of the number in hand that lies ahead within the firing line's reach, else at a
// random spot, and now and then uses a booster. The windows it answers as a player would, by
// tapping their buttons: at the lose window it revives when an advertisement is offered and the
// dice say so, else it goes on to the next level; it accepts the terms, rates with one to four
// stars or closes the rate-us prompt (never five: that would send a desktop to the store),
// keeps playing at the exit prompt, and leaves the settings and the main menu for the game. At
// the milestone and get-item windows it watches for the reward or skips (closes) by the dice,
// and skips when no advertisement is ready or the one it chose did not pay; it takes the big
// milestone window's OK.
class Autoplay : public engine::Component {
public:
    // The pointer works in pixels of a screen this size.
    explicit Autoplay(engine::Vector2 screenSize, AutoplaySkill skill = {})
        : _screen(screenSize), _skill(skill) {}

    int shots() const { return _shots; }
    // Stops firing after this many shots (-1: never).
    void SetShotLimit(int limit) { _shotLimit = limit; }
    // The shot limit is reached and the last shot has had time to play out.
    bool done() const;

    // Where the bot would aim the cube in hand on this board: the world x of a matching
    // cube in reach, nearest the firing line first; false when none qualifies.
    static bool FindTarget(const game::LevelField& field, const game::Cube& inHand, float& x);

    static constexpr float kSettleAfterLastShot = 1.5f;  // seconds of game time
    static constexpr float kReadButtonFor = 0.8f;        // seconds a button shows before the tap
    static constexpr float kReviveChance = 0.5f;
    static constexpr float kCloseRateUsChance = 0.3f;
    static constexpr float kWatchChance = 0.5f;

protected:
    void Update() override;

private:
    enum class Step { Waiting, Thinking, Dragging, Released };
    game::Cube* CubeInHand() const;
    float ChooseAim(const game::LevelField& field, const game::Cube& inHand);
    bool MaybeUseBooster(const game::LevelField& field, const game::Cube& inHand);
    void Feed(int phase, engine::Vector2 at);
    // True while a window is up (the bot then does nothing else).
    bool UpdateWindows();
    // The window that is up (topmost first) and the control to tap on it now, if any.
    const void* WindowUp(engine::Component*& target) const;
    engine::Component* LoseWindowTarget() const;
    engine::Component* RateUsTarget() const;
    // The watch button (once) or the skip button of a booster offer, by the bot's choice.
    engine::Component* OfferTarget(engine::Selectable* watch, engine::Selectable* skip) const;
    // The watch button of the offer that is up, if any.
    const engine::Component* WatchButton() const;
    void Tap(engine::Vector2 at);

    engine::Vector2 _screen;
    AutoplaySkill _skill;
    Step _step = Step::Waiting;
    engine::Vector2 _at;
    float _dragStep = 0;  // pixels per frame
    int _dragLeft = 0;
    float _actAt = 0;          // game time of the next press
    float _buttonSeenAt = -1;  // game time the button to tap came up
    const void* _buttonSeen = nullptr;
    bool _wantsRevive = false;
    int _rating = 0;           // stars the bot gives the rate-us prompt; 0 closes it
    bool _wantsWatch = false;  // at a booster offer: watch first, else skip at once
    bool _watchTried = false;  // the offer's advertisement was asked for and did not pay
    const void* _windowUp = nullptr;
    int _tapPhase = 0;  // 1: the finger is down on _tapAt
    engine::Vector2 _tapAt;
    float _lastShotAt = 0;
    int _shots = 0;
    int _shotLimit = -1;
};

}  // namespace app
