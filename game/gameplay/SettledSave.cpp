/*
 * Decides when to save from two times: the first unsaved change and the latest one.
 */
#include "game/gameplay/SettledSave.h"

namespace game {

void SettledSave::Changed(float now) {
    if (!_pending) _first = now;
    _pending = true;
    _last = now;
}

bool SettledSave::Due(float now, bool cubeInFlight) const {
    if (!_pending || cubeInFlight) return false;
    // Changes every 0.2 s from 10.0 never go quiet, so the save falls due at 12.0.
    return now - _last >= kQuiet || now - _first >= kMaxWait;
}

}  // namespace game
