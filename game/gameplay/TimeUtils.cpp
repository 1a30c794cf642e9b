#include "game/gameplay/TimeUtils.h"

#include <algorithm>
#include <climits>

#include "engine/core/Core.h"

namespace game {

namespace {
constexpr float kStep = 0.1f;

int StepLimit(float waitTime) {
    // The division in double on the float value: 0.3f gives 3, 0.7f gives 6.
    double steps = static_cast<double>(waitTime) / 0.1;
    if (!(steps >= 0)) steps = 0;  // negative or NaN: fire on the first step
    return static_cast<int>(std::min(steps, static_cast<double>(INT_MAX - 1)));
}
}  // namespace

TimeUtils* TimeUtils::instance = nullptr;

void TimeUtils::Awake() {
    instance = this;
}

void TimeUtils::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void TimeUtils::OnDisable() {
    // Deactivating the object stops its coroutines; their timers must not block later calls.
    // A component that is only disabled keeps running them.
    if (!gameObject().activeInHierarchy()) routines.clear();
}

void TimeUtils::CallLater(engine::Action callback, float waitTime) {
    if (!callback || FindTimer(callback)) return;
    const uint64_t serial = _nextSerial++;
    routines.push_back({callback, waitTime, 0, StepLimit(waitTime), serial, 0});
    const engine::CoroutineId id = StartCoroutine(Run(serial));
    if (id == 0) {
        RemoveSerial(serial);  // inactive: no timer can run
        return;
    }
    if (Timer* t = FindSerial(serial)) t->coroutine = id;
}

void TimeUtils::StopCallLater(const engine::Action& callback) {
    auto it = std::find_if(routines.begin(), routines.end(),
                           [&](const Timer& t) { return t.callback == callback; });
    if (it == routines.end()) return;
    const engine::CoroutineId id = it->coroutine;
    routines.erase(it);
    StopCoroutine(id);
}

const TimeUtils::Timer* TimeUtils::FindTimer(const engine::Action& callback) const {
    for (const Timer& t : routines)
        if (t.callback == callback) return &t;
    return nullptr;
}

TimeUtils::Timer* TimeUtils::FindSerial(uint64_t serial) {
    for (Timer& t : routines)
        if (t.serial == serial) return &t;
    return nullptr;
}

void TimeUtils::RemoveSerial(uint64_t serial) {
    std::erase_if(routines, [serial](const Timer& t) { return t.serial == serial; });
}

engine::Coroutine TimeUtils::Run(uint64_t serial) {
    for (;;) {
        co_await engine::WaitForSeconds(kStep);
        Timer* t = FindSerial(serial);
        if (!t) co_return;  // stopped
        if (!isPaused) ++t->i;
        if (t->i > t->maxI) break;
    }
    // Copied: the callback may start or stop timers and move the list.
    const engine::Action callback = FindSerial(serial)->callback;
    callback();
    RemoveSerial(serial);
}

}  // namespace game
