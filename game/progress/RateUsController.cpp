/*
 * Answers whether the rate-us prompt is due and opens the store page. Each question first passes
 * IsRateUsReady, which rules out players who have rated and those prompted within the pause, and
 * then adds its own condition.
 */
#include "game/progress/RateUsController.h"

#include "engine/platform/Platform.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/Timestamp.h"

namespace game {

RateUsController* RateUsController::instance = nullptr;

RateUsController::RateUsController(GameController& game) : _game(game) {
    instance = this;
}

RateUsController::~RateUsController() {
    if (instance == this) instance = nullptr;
}

bool RateUsController::IsRateUsReady() const {
    const GameController* gc = &_game;
    if (gc->gameData.rateUsWasMade) return false;
    // 0 stands for no prompt so far. After exactly 86400 seconds the pause still holds; it ends
    // one second later.
    const int last = gc->analyticsData.lastRateUsTimestamp;
    // 64 bits: a stored time far in the past must not wrap round into the pause.
    return last == 0 || static_cast<long long>(Timestamp::get()) - last > kPause;
}

bool RateUsController::NeedToShowRateUsLevel(int level) const {
    if (!IsRateUsReady()) return false;
    // With the last prompt at level 5, level 24 gives 19 and is too early, level 25 gives 20 and
    // is due.
    const long long passed = static_cast<long long>(level) - _game.analyticsData.rateUsLevel;
    return passed >= LEVEL_TO_RATE_US;
}

bool RateUsController::NeedToShowRateUsTime(int) const {
    return IsRateUsReady() && engine::Time::time() > TIME_TO_RATE_US;
}

bool RateUsController::ShowAfterCollapse(int cubeNumber) const {
    return IsRateUsReady() && cubeNumber == 2048;
}

bool RateUsController::NeedToShowRateUsAfterCollapse(int cubeNumber) {
    return instance && instance->ShowAfterCollapse(cubeNumber);
}

void RateUsController::RateUs() {
    engine::Log::Info("RateUs");
    engine::Url::Open(STORE_URL);
}

}  // namespace game
