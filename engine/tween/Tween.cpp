/*
 * Implements the tween handles and the functions that make tweens. A handle holds no animation
 * state: each operation resolves it to a pooled record in a TweenSystem, and changes the record or
 * passes its index to the system. The makers get the active scene's system, have it create a
 * record, then fill in the end values and options for that kind of tween. Nothing is animated
 * here; the records carry the settings to the system.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/detail/TweenSystem.h"

namespace engine {

using detail::TweenKind;
using detail::TweenRecord;

// ---------------------------------------------------------------------------------------------
// Settings and control

Tween Tween::SetEase(Ease ease) const {
    // The pattern of all the setters: the record is touched only if the handle resolves, and the
    // handle is returned either way, so a chain goes on even after the tween has ended.
    if (auto ref = TweenSystem::ResolveOwn(*this, "SetEase")) ref.record->ease = ease;
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    // Negative, infinite and NaN delays all become 0, so the stored delay is finite.
    if (auto ref = TweenSystem::ResolveOwn(*this, "SetDelay"))
        ref.record->delay = std::isfinite(seconds) ? std::max(seconds, 0.f) : 0.f;
    return *this;
}

Tween Tween::SetLoops(int count, LoopType type) const {
    if (auto ref = TweenSystem::ResolveOwn(*this, "SetLoops")) {
        // Only -1 means endless; 0 and other negative counts such as -5 become a single play.
        ref.record->loops = count == -1 ? -1 : std::max(count, 1);
        ref.record->loopType = type;
    }
    return *this;
}

Tween Tween::OnComplete(std::function<void()> fn) const {
    if (auto ref = TweenSystem::ResolveOwn(*this, "OnComplete"))
        ref.record->onComplete = std::move(fn);
    return *this;
}

Tween Tween::SetUnscaledTime(bool unscaled) const {
    if (auto ref = TweenSystem::ResolveOwn(*this, "SetUnscaledTime"))
        ref.record->unscaled = unscaled;
    return *this;
}

Tween Tween::SetTarget(const Object& target) const {
    // Keeps the id and not a pointer, so a destroyed target can be recognised without being
    // touched.
    if (auto ref = TweenSystem::ResolveOwn(*this, "SetTarget")) ref.record->targetId = target.Id();
    return *this;
}

void Tween::Kill(bool complete) const {
    // Ending a tween goes through the system by index, unlike the setters, which write to the
    // record directly.
    if (auto ref = TweenSystem::ResolveOwn(*this, "Kill")) ref.system->Kill(ref.index, complete);
}

void Tween::Complete() const {
    Kill(true);
}

void Tween::Pause() const {
    if (auto ref = TweenSystem::ResolveOwn(*this, "Pause")) ref.record->paused = true;
}

void Tween::Play() const {
    if (auto ref = TweenSystem::ResolveOwn(*this, "Play")) ref.record->paused = false;
}

bool Tween::IsActive() const {
    // The two queries use Resolve, without the operation name that ResolveOwn takes for changes.
    return static_cast<bool>(TweenSystem::Resolve(*this));
}

bool Tween::IsPlaying() const {
    auto ref = TweenSystem::Resolve(*this);
    return ref && !ref.record->paused;
}

// ---------------------------------------------------------------------------------------------
// Sequences

Sequence Sequence::Append(Tween tween) const {
    // The final true marks an append; Join and Insert pass false together with a time of their
    // own.
    if (auto ref = TweenSystem::ResolveOwn(*this, "Append"))
        ref.system->Insert(ref.index, 0, tween, true);
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
    if (auto ref = TweenSystem::ResolveOwn(*this, "AppendInterval"))
        ref.system->AddInterval(ref.index, seconds);
    return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> fn) const {
    if (auto ref = TweenSystem::ResolveOwn(*this, "AppendCallback"))
        ref.system->AddCallback(ref.index, std::move(fn));
    return *this;
}

Sequence Sequence::Join(Tween tween) const {
    // Uses the start time of the last placed tween, not the timeline's end: if that one went in at
    // 1.5, this one does too.
    if (auto ref = TweenSystem::ResolveOwn(*this, "Join"))
        ref.system->Insert(ref.index, ref.record->lastInsertAt, tween, false);
    return *this;
}

Sequence Sequence::Insert(float at, Tween tween) const {
    if (auto ref = TweenSystem::ResolveOwn(*this, "Insert"))
        ref.system->Insert(ref.index, std::isfinite(at) ? at : 0.f, tween, false);
    return *this;
}

// This and the next four setters repeat the base versions to return a Sequence; the base ones
// return a Tween, which would end a chain of Append and Join.
Sequence Sequence::SetDelay(float seconds) const {
    Tween::SetDelay(seconds);
    return *this;
}
Sequence Sequence::SetLoops(int count, LoopType type) const {
    Tween::SetLoops(count, type);
    return *this;
}
Sequence Sequence::OnComplete(std::function<void()> fn) const {
    Tween::OnComplete(std::move(fn));
    return *this;
}
Sequence Sequence::SetUnscaledTime(bool unscaled) const {
    Tween::SetUnscaledTime(unscaled);
    return *this;
}
Sequence Sequence::SetTarget(const Object& target) const {
    Tween::SetTarget(target);
    return *this;
}

// ---------------------------------------------------------------------------------------------
// Entry points

namespace {

// For the functions that make something: they pass true to Active and log when there is no scene.
// Their callers then return an empty handle, on which later calls do nothing.
TweenSystem* System() {
    TweenSystem* s = TweenSystem::Active(true);
    if (!s) Log::Error("tween: no active scene; the tween was not made");
    return s;
}

// A transform tween to `to`, found by and dying with its transform.
Tween MakeOn(TweenKind kind, Transform& transform, Vector3 to, float duration,
             TweenRecord** out = nullptr) {
    TweenSystem* s = System();
    if (!s) return {};
    TweenRecord* r = nullptr;
    // The transform is passed twice, as the object to move and as the target that KillByTarget
    // looks for.
    Tween t = s->Make(kind, &transform, &transform, duration, r);
    r->to = to;
    // Not reached without a system, so the caller's pointer stays null and has to be tested before
    // use.
    if (out) *out = r;
    return t;
}

Tween MakeAxis(TweenKind kind, Transform& transform, int axis, float to, float duration) {
    TweenRecord* r = nullptr;
    Vector3 target;
    // Only this component carries the goal, and the record's axis says which one it is: MoveY to 3
    // sets component 1 to 3 and axis to 1.
    target[axis] = to;
    Tween t = MakeOn(kind, transform, target, duration, &r);
    if (r) r->axis = axis;
    return t;
}

}  // namespace

namespace Tweens {

Tween Move(Transform& t, Vector3 to, float duration) {
    return MakeOn(TweenKind::Move, t, to, duration);
}
Tween MoveX(Transform& t, float to, float d) {
    return MakeAxis(TweenKind::MoveAxis, t, 0, to, d);
}
Tween MoveY(Transform& t, float to, float d) {
    return MakeAxis(TweenKind::MoveAxis, t, 1, to, d);
}
Tween MoveZ(Transform& t, float to, float d) {
    return MakeAxis(TweenKind::MoveAxis, t, 2, to, d);
}

Tween LocalMove(Transform& t, Vector3 to, float duration) {
    return MakeOn(TweenKind::LocalMove, t, to, duration);
}
Tween LocalMoveX(Transform& t, float to, float d) {
    return MakeAxis(TweenKind::LocalMoveAxis, t, 0, to, d);
}
Tween LocalMoveY(Transform& t, float to, float d) {
    return MakeAxis(TweenKind::LocalMoveAxis, t, 1, to, d);
}
Tween LocalMoveZ(Transform& t, float to, float d) {
    return MakeAxis(TweenKind::LocalMoveAxis, t, 2, to, d);
}

Tween Scale(Transform& t, float to, float duration) {
    // Calls the Vector3 overload defined below, which Tween.h has already declared.
    return Scale(t, Vector3{to, to, to}, duration);
}
Tween Scale(Transform& t, Vector3 to, float duration) {
    return MakeOn(TweenKind::Scale, t, to, duration);
}

Tween LocalRotate(Transform& t, Vector3 eulerTo, float duration, RotateMode mode) {
    TweenRecord* r = nullptr;
    Tween tween = MakeOn(TweenKind::LocalRotate, t, eulerTo, duration, &r);
    if (r) {
        // The goal is kept both as angles and as a quaternion, since the two modes need different
        // forms. A turn from 0 to 360 degrees ends in the orientation it began with, so only the
        // angles can express it.
        r->rotateMode = mode;
        r->toRotation = Quaternion::Euler(eulerTo);
    }
    return tween;
}

Tween Jump(Transform& t, Vector3 to, float power, int jumps, float duration) {
    TweenRecord* r = nullptr;
    Tween tween = MakeOn(TweenKind::Jump, t, to, duration, &r);
    if (r) {
        // A power that is not finite becomes 0, which leaves the straight line without arcs; at
        // least one jump is kept.
        r->power = std::isfinite(power) ? power : 0.f;
        r->jumps = std::max(jumps, 1);
    }
    return tween;
}

Tween To(Object* owner, float from, float to, float duration, std::function<void(float)> setter) {
    TweenSystem* s = System();
    if (!s) return {};
    TweenRecord* r = nullptr;
    // There is no transform to move, so the owner serves only as the target and may be null.
    Tween t = s->Make(TweenKind::Float, nullptr, owner, duration, r);
    // A single float travels in the x components. Unlike a transform tween, its start value is
    // given here by the caller.
    r->from.x = from;
    r->to.x = to;
    r->setter = std::move(setter);
    return t;
}

Sequence CreateSequence() {
    TweenSystem* s = System();
    return s ? s->MakeSequence() : Sequence();
}

int KillByTarget(const Object& target, bool complete) {
    // Queries and kills pass false to Active and treat a missing system as nothing to do: the
    // results are 0 or false, with no error logged.
    TweenSystem* s = TweenSystem::Active(false);
    return s ? s->KillByTarget(target, complete) : 0;
}

bool IsTweening(const Object& target) {
    TweenSystem* s = TweenSystem::Active(false);
    return s && s->IsTweening(target);
}

int ActiveCount() {
    TweenSystem* s = TweenSystem::Active(false);
    return s ? s->ActiveCount() : 0;
}

}  // namespace Tweens

}  // namespace engine
