#pragma once

// The tween module: animations of transforms and values over time, sequences of them, eases,
// loops. Everything runs in the active scene's frame loop, after Update, in scaled game time
// unless a tween asks for unscaled time.
//
//   Tweens::Move(transform, {0, 0, 0}, 1.f).SetEase(Ease::OutBack).OnComplete([this] { Done(); });
//   Tweens::CreateSequence().AppendInterval(0.3f).Append(Tweens::Scale(t, 1.35f, 0.2f));
//
// Handles are small values that stay safe to use after their tween has ended: they then read
// as inactive and every operation on them does nothing.

#include <cstdint>
#include <functional>

#include "engine/math/Vector3.h"

namespace engine {

class Object;
class Transform;

// Penner's easing curves. OutQuad is the default of every tween.
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCirc, OutBack, OutBounce };

// The eased progress for t in [0, 1]; exactly 0 at 0 and exactly 1 at 1 (OutBack overshoots
// in between).
float EvaluateEase(Ease ease, float t);

// Restart jumps back to the start after each play; Yoyo plays forward and back alternately.
enum class LoopType { Restart, Yoyo };

// Fast turns the shortest way to the target orientation; Beyond360 interpolates the Euler
// angles themselves, so (0, 0, 0) to (0, 360, 0) is one full turn.
enum class RotateMode { Fast, Beyond360 };

// A running tween or sequence. Settings chain; give them when the tween is made. A tween
// appended to a sequence is driven by it: control it through the sequence.
class Tween {
public:
    Tween() = default;

    Tween SetEase(Ease ease) const;
    // Seconds before the first play; once, not per loop.
    Tween SetDelay(float seconds) const;
    // Plays in all (1 is the default); -1 loops until killed.
    Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
    // Runs once, when the last loop ends or on Complete. Never after Kill without complete.
    Tween OnComplete(std::function<void()> fn) const;
    // Run on unscaled time, so a time scale of 0 does not hold it.
    Tween SetUnscaledTime(bool unscaled = true) const;
    // What KillByTarget finds it by; the tween also stops when this object is destroyed.
    // Transform tweens start with their transform, value tweens with their owner.
    Tween SetTarget(const Object& target) const;

    // Stops it where it is; with complete, jumps to the end and runs on-complete first.
    void Kill(bool complete = false) const;
    // Jumps to the end (an endless tween to the end of a forward play), runs on-complete once
    // and ends. Safe from inside the tween's own callbacks.
    void Complete() const;
    void Pause() const;
    void Play() const;

    // Not yet ended, killed or stopped by a destroyed target.
    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;

    bool operator==(const Tween&) const = default;

protected:
    friend class TweenSystem;
    Tween(uint32_t system, uint32_t index, uint32_t generation)
        : _system(system), _index(index), _generation(generation) {}

    uint32_t _system = 0;  // which scene's tweens; 0 for none
    uint32_t _index = 0;
    uint32_t _generation = 0;
};

// A timeline of tweens, pauses and callbacks, played as one tween. Build it in the frame it is
// made; it starts playing with the next tween update. Callbacks run when the timeline passes
// them going forward (each loop, not on the way back of a yoyo). The sequence stops, without
// callbacks, when its own target or the target of any tween in it is destroyed.
class Sequence : public Tween {
public:
    Sequence() = default;

    // At the end of the timeline.
    Sequence Append(Tween tween) const;
    Sequence AppendInterval(float seconds) const;
    Sequence AppendCallback(std::function<void()> fn) const;
    // Together with the last appended or inserted tween.
    Sequence Join(Tween tween) const;
    // At this time from the sequence's start.
    Sequence Insert(float at, Tween tween) const;

    Sequence SetDelay(float seconds) const;
    Sequence SetLoops(int count, LoopType type = LoopType::Restart) const;
    Sequence OnComplete(std::function<void()> fn) const;
    Sequence SetUnscaledTime(bool unscaled = true) const;
    Sequence SetTarget(const Object& target) const;
    // A sequence has no curve of its own; ease its tweens.
    Sequence SetEase(Ease) const = delete;

private:
    friend class TweenSystem;
    Sequence(uint32_t system, uint32_t index, uint32_t generation)
        : Tween(system, index, generation) {}
};

// Entry points on the active scene's tweens. The start values are read when a tween starts
// (after its delay), so tweens queued in a sequence continue from where the previous left off.
namespace Tweens {
// World position, whole or one axis (the other axes keep what they are each frame).
Tween Move(Transform& transform, Vector3 to, float duration);
Tween MoveX(Transform& transform, float to, float duration);
Tween MoveY(Transform& transform, float to, float duration);
Tween MoveZ(Transform& transform, float to, float duration);
Tween LocalMove(Transform& transform, Vector3 to, float duration);
Tween LocalMoveX(Transform& transform, float to, float duration);
Tween LocalMoveY(Transform& transform, float to, float duration);
Tween LocalMoveZ(Transform& transform, float to, float duration);
// Local scale, uniform or per axis.
Tween Scale(Transform& transform, float to, float duration);
Tween Scale(Transform& transform, Vector3 to, float duration);
// Local rotation to Euler angles in degrees.
Tween LocalRotate(Transform& transform, Vector3 eulerTo, float duration,
                  RotateMode mode = RotateMode::Fast);
// Along the straight line to the world position `to`, with `jumps` arcs of height `power` on
// top; lands exactly on `to`.
Tween Jump(Transform& transform, Vector3 to, float power, int jumps, float duration);
// Any float: setter receives the value each frame (colours and fades build on this). The
// tween stops when owner is destroyed; a null owner ties it to nothing.
Tween To(Object* owner, float from, float to, float duration, std::function<void(float)> setter);

Sequence CreateSequence();

// Kills every tween and sequence whose target is this object (for a game object also its
// transform), including sequences that animate it. Returns how many.
int KillByTarget(const Object& target, bool complete = false);
bool IsTweening(const Object& target);
// Tweens and sequences running on their own (not inside a sequence).
int ActiveCount();
}  // namespace Tweens

}  // namespace engine
