#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Core.h"

namespace game {

// Delayed callbacks that can be cancelled and that stop counting while the level is paused.
// A timer advances in steps of 0.1 s of scaled game time and fires after the integer part of
// waitTime / 0.1 plus one unpaused steps (a wait of 0.5 fires after 0.6 s).
class TimeUtils : public engine::Component {
public:
    static TimeUtils* instance;

    struct Timer {
        engine::Action callback;
        float waitTime = 0;
        int i = 0;
        int maxI = 0;
        uint64_t serial = 0;  // tells apart timers of one callback started one after the other
        engine::CoroutineId coroutine = 0;
    };

    // Running timers, keyed by callback (target object and operation). A callback leaves only
    // after it has returned, so a callback that asks for itself again is ignored.
    std::vector<Timer> routines;
    // While true, running timers do not advance.
    bool isPaused = false;

    // Starts a timer unless the callback already has one.
    void CallLater(engine::Action callback, float waitTime);
    // Stops the callback's timer, if any.
    void StopCallLater(const engine::Action& callback);
    void Pause(bool value) { isPaused = value; }

    const Timer* FindTimer(const engine::Action& callback) const;

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Coroutine Run(uint64_t serial);
    Timer* FindSerial(uint64_t serial);
    void RemoveSerial(uint64_t serial);

    uint64_t _nextSerial = 1;
};

}  // namespace game
