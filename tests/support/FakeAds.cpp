/*
 * Plays an advertisement's life for tests: a ready one is spent when shown, and its reward waits
 * until the test ends it.
 */
#include "tests/support/FakeAds.h"

#include "game/gameplay/GameController.h"

namespace game {

void FakeAds::SetRewardedReady(bool ready) {
    rewardedReady = ready;
    if (GameController::instance)
        GameController::instance->events.adReadyStateChanged.Invoke(ready);
}

bool FakeAds::ShowVideo(bool rewarded, const std::string& placement,
                        std::function<void()> rewardCallback, bool) {
    placements.push_back(placement);
    if (!rewarded || !rewardedReady) return false;
    showing = true;
    _reward = std::move(rewardCallback);
    SetRewardedReady(false);
    return true;
}

void FakeAds::FinishRewarded(bool watchedToTheEnd) {
    if (!showing) return;
    showing = false;
    // Taken out before the call, so a reward that shows another advertisement keeps its new
    // callback.
    auto reward = std::move(_reward);
    _reward = nullptr;
    if (watchedToTheEnd && reward) reward();
}

}  // namespace game
