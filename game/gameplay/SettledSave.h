#pragma once

namespace game {

// When the level's state is saved during play: after the board changed (a shot, a merge, a
// blast, a revive), once no fired cube is still in flight and the board has been quiet for a
// moment, or at the latest a while after the first unsaved change. So a kill at any moment
// loses at most the shot in flight, and a chain of merges costs one save, not one each.
class SettledSave {
public:
    // Seconds of game time without a change before saving.
    static constexpr float kQuiet = 0.3f;
    // Seconds after the first unsaved change when the save no longer waits for quiet.
    static constexpr float kMaxWait = 2.f;

    void Changed(float now);
    // A save is due: something changed, nothing is in flight, and the board is quiet or has
    // waited long enough.
    bool Due(float now, bool cubeInFlight) const;
    // Saved, or nothing left worth saving (the run ended, the board went away).
    void Done() { _pending = false; }
    bool pending() const { return _pending; }

private:
    bool _pending = false;
    float _first = 0, _last = 0;
};

}  // namespace game
