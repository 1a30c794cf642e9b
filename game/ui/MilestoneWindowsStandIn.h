#pragma once

#include "engine/core/Core.h"

namespace game {

// Stand-in for the milestone windows until they are drawn: a milestone is answered after
// kAnswerDelay as the window's skip button would answer it (one booster of the offered kind,
// the close event that resumes the level, then the "new_cube" interstitial), so a milestone
// never leaves the level paused with nothing to close.
class MilestoneWindowsStandIn : public engine::Component {
public:
    static constexpr float kAnswerDelay = 1;  // seconds of game time

protected:
    void Start() override;

private:
    void OnShow(int cubeNumber, bool big);
    void Answer();

    int _pending = 0;  // the number shown, 0 when nothing waits
    bool _big = false;
};

}  // namespace game
