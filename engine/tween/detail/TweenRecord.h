#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/Tween.h"

namespace engine::detail {

inline constexpr uint32_t kNoRecord = std::numeric_limits<uint32_t>::max();

enum class TweenKind : uint8_t {
    Move,
    LocalMove,
    MoveAxis,
    LocalMoveAxis,
    Scale,
    LocalRotate,
    Jump,
    Float,
    Sequence,
};

enum class RecordState : uint8_t { Free, Alive, Dead };

// One entry of a sequence's timeline: a nested tween or a callback at a time.
struct SequenceStep {
    double at = 0;
    uint32_t child = kNoRecord;  // kNoRecord: a callback
    bool fired = false;          // the callback ran in this forward pass
    std::function<void()> callback;
};

// The pooled state of one tween or sequence. Records are reused; a handle matches only the
// generation it was made with, which grows when the record dies.
struct TweenRecord {
    uint32_t generation = 1;
    RecordState state = RecordState::Free;
    TweenKind kind = TweenKind::Move;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    RotateMode rotateMode = RotateMode::Fast;
    bool started = false;  // start values read
    bool paused = false;
    bool unscaled = false;
    bool busy = false;               // being advanced; Complete waits for the pass to return
    bool completeRequested = false;  // Complete asked for while busy
    int loops = 1;                   // -1: endless
    int axis = 0;
    int jumps = 1;
    uint32_t parent = kNoRecord;  // the sequence that drives it

    float delay = 0;
    double duration = 0;  // one play; for a sequence, its timeline's length
    double elapsed = 0;   // on its own: time since it was made, delay included
    double played = -1;   // playing time last applied (after the delay); -1 before the first
    double cursor = -1;   // a sequence's timeline time last applied

    // What it moves (transform tweens) and what it is found by and dies with. Ids are kept
    // apart from the pointer so that a dead object is never touched, only recognised.
    Transform* transform = nullptr;
    ObjectId transformId;
    ObjectId targetId;

    Vector3 from, to;
    float power = 0;
    Quaternion fromRotation, toRotation;
    std::function<void(float)> setter;

    std::function<void()> onComplete;
    std::vector<SequenceStep> steps;  // sorted by time
    double lastInsertAt = 0;          // where Join puts the next tween

    Transform* LiveTransform() const {
        return transform && Object::IsAlive(transformId) ? transform : nullptr;
    }
    // Playing time of all loops, without the delay.
    double Span() const {
        return loops < 0 ? std::numeric_limits<double>::infinity() : duration * loops;
    }
};

}  // namespace engine::detail
