/*
 * Answers each milestone event after a delay with the close event of the same kind. OnShow stores
 * the number and kind and schedules Answer, which takes the number, so one showing gets one
 * answer.
 */
#include "game/ui/MilestoneWindowsStandIn.h"

#include "game/gameplay/GameController.h"
#include "game/gameplay/GameServices.h"
#include "game/gameplay/ItemData.h"
#include "game/progress/ItemController.h"

namespace game {

void MilestoneWindowsStandIn::Start() {
    GameController* gc = GameController::instance;
    if (!gc) return;
    gc->events.showCubeCollapsedWindow.AddListener(this, [this](int n) { OnShow(n, false); });
    gc->events.showBigCubeCollapsedWindow.AddListener(this, [this](int n) { OnShow(n, true); });
}

void MilestoneWindowsStandIn::OnShow(int cubeNumber, bool big) {
    _pending = cubeNumber;
    _big = big;
    // A milestone that arrives during the wait replaces the one before it: the delay starts again
    // and the later number alone is answered.
    CancelInvoke(&MilestoneWindowsStandIn::Answer);
    Invoke(&MilestoneWindowsStandIn::Answer, kAnswerDelay);
}

void MilestoneWindowsStandIn::Answer() {
    GameController* gc = GameController::instance;
    if (!_pending || !gc) return;
    const int number = _pending;
    // Cleared before the events go out, so a number stored by a listener is not wiped afterwards.
    _pending = 0;
    if (_big) {
        gc->events.bigCubeCollapsedClosed.Invoke();
    } else {
        if (ItemController* items = ItemController::instance) {
            const ItemData reward = items->GetRewardForCubeNumber(number);
            items->GiveItems(static_cast<int>(reward.type()), 1);
        }
        gc->events.cubeCollapsedClosed.Invoke();
    }
    GameServices::Get().ShowVideo(false, GameController::PL_INTER_NEW_CUBE, nullptr, false);
}

}  // namespace game
