#include "engine/tween/detail/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

using detail::kNoRecord;
using detail::RecordState;
using detail::SequenceStep;
using detail::TweenKind;
using detail::TweenRecord;

namespace {

// Frame times summed in double still miss an exact end by a rounding error; this much short
// of the end counts as the end, as it does for the scene's waits.
constexpr double kTimeSlack = 1e-6;
constexpr std::size_t kInitialChunks = 2;
constexpr std::size_t kStepsInAdvance = 2;

uint32_t g_nextSerial = 1;

// Exact at both ends: e = 1 gives b itself, not a + (b - a).
float Lerp(float a, float b, float e) {
    return a * (1.f - e) + b * e;
}
Vector3 Lerp(Vector3 a, Vector3 b, float e) {
    return {Lerp(a.x, b.x, e), Lerp(a.y, b.y, e), Lerp(a.z, b.z, e)};
}

// Slerp that extrapolates, so an overshooting ease turns past the target and back.
Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    if (t == 0.f) return a;
    if (t == 1.f) return b;
    float d = Quaternion::Dot(a, b);
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    if (d > 0.9995f) {
        Quaternion r{Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t), Lerp(a.w, b.w, t)};
        return r.Normalized();
    }
    float theta = std::acos(std::min(d, 1.f));
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s;
    float wb = std::sin(t * theta) / s;
    Quaternion r{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb,
                 a.w * wa + b.w * wb};
    return r.Normalized();
}

// Reads the start values from the target, when the tween begins to play.
void Start(TweenRecord& r) {
    r.started = true;
    if (r.duration <= 0) r.loops = 1;  // an endless loop of nothing would never end a pass
    Transform* tr = r.LiveTransform();
    if (!tr) return;
    switch (r.kind) {
        case TweenKind::Move:
        case TweenKind::Jump:
            r.from = tr->position();
            break;
        case TweenKind::MoveAxis:
            r.from[r.axis] = tr->position()[r.axis];
            break;
        case TweenKind::LocalMove:
            r.from = tr->localPosition();
            break;
        case TweenKind::LocalMoveAxis:
            r.from[r.axis] = tr->localPosition()[r.axis];
            break;
        case TweenKind::Scale:
            r.from = tr->localScale();
            break;
        case TweenKind::LocalRotate:
            r.fromRotation = tr->localRotation();
            r.from = tr->localEulerAngles();
            break;
        case TweenKind::Float:
        case TweenKind::Sequence:
            break;
    }
}

// Sets the target to progress t (0 to 1 along one forward play).
void ApplyAt(TweenRecord& r, float t) {
    const float e = EvaluateEase(r.ease, t);
    if (r.kind == TweenKind::Float) {
        if (r.setter) r.setter(Lerp(r.from.x, r.to.x, e));
        return;
    }
    Transform* tr = r.LiveTransform();
    if (!tr) return;
    switch (r.kind) {
        case TweenKind::Move:
            tr->SetPosition(Lerp(r.from, r.to, e));
            break;
        case TweenKind::MoveAxis: {
            Vector3 p = tr->position();
            p[r.axis] = Lerp(r.from[r.axis], r.to[r.axis], e);
            tr->SetPosition(p);
            break;
        }
        case TweenKind::LocalMove:
            tr->SetLocalPosition(Lerp(r.from, r.to, e));
            break;
        case TweenKind::LocalMoveAxis: {
            Vector3 p = tr->localPosition();
            p[r.axis] = Lerp(r.from[r.axis], r.to[r.axis], e);
            tr->SetLocalPosition(p);
            break;
        }
        case TweenKind::Scale:
            tr->SetLocalScale(Lerp(r.from, r.to, e));
            break;
        case TweenKind::LocalRotate:
            if (r.rotateMode == RotateMode::Fast)
                tr->SetLocalRotation(SlerpUnclamped(r.fromRotation, r.toRotation, e));
            else
                tr->SetLocalRotation(Quaternion::Euler(Lerp(r.from, r.to, e)));
            break;
        case TweenKind::Jump: {
            // The arcs follow time, not the ease, so each hop stays a parabola; at t = 1 the
            // last arc is back at 0 and the tween stands exactly on its end.
            Vector3 p = Lerp(r.from, r.to, e);
            double u = static_cast<double>(t) * r.jumps;
            double f = u - std::floor(u);
            if (t < 1.f) p.y += r.power * static_cast<float>(4.0 * f * (1.0 - f));
            tr->SetPosition(p);
            break;
        }
        case TweenKind::Float:
        case TweenKind::Sequence:
            break;
    }
}

// Which play a playing time falls in, and where in it.
struct LoopPoint {
    double loop;
    double local;
    bool forward;
};
LoopPoint LoopAt(const TweenRecord& r, double played) {
    LoopPoint p{0, r.duration, true};
    if (r.duration > 0 && played < r.Span()) {
        p.loop = std::floor(played / r.duration);
        p.local = played - p.loop * r.duration;
    } else if (r.loops > 0) {
        p.loop = r.loops - 1;
    }
    p.forward = r.loopType == LoopType::Restart || std::fmod(p.loop, 2.0) == 0.0;
    return p;
}

// Sets a tween (not a sequence) to a playing time.
void ApplyPlayed(TweenRecord& r, double played) {
    LoopPoint p = LoopAt(r, played);
    float t = r.duration > 0 ? static_cast<float>(p.local / r.duration) : 1.f;
    ApplyAt(r, p.forward ? t : 1.f - t);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Pool

TweenSystem::TweenSystem() : _serial(g_nextSerial++) {
    for (std::size_t i = 0; i < kInitialChunks; ++i)
        Grow();
    _roots.reserve(Capacity());
}

TweenSystem::~TweenSystem() = default;

void TweenSystem::Grow() {
    const auto base = static_cast<uint32_t>(Capacity());
    _chunks.push_back(std::make_unique<Chunk>());
    // Any record may become a sequence, and most sequences have a step or two: room for them
    // now, so a sequence made in play takes none. A record keeps its room when reused.
    for (uint32_t i = 0; i < kChunkSize; ++i)
        Rec(base + i).steps.reserve(kStepsInAdvance);
    _free.reserve(Capacity());
    // Lowest index first out.
    for (uint32_t i = kChunkSize; i-- > 0;)
        _free.push_back(base + i);
}

uint32_t TweenSystem::Allocate() {
    if (_free.empty()) Grow();
    uint32_t i = _free.back();
    _free.pop_back();
    TweenRecord& r = Rec(i);
    const uint32_t generation = r.generation;
    std::vector<SequenceStep> steps = std::move(r.steps);  // keeps its capacity for reuse
    r = TweenRecord{};
    r.generation = generation;
    r.steps = std::move(steps);
    r.state = RecordState::Alive;
    _roots.push_back(i);
    return i;
}

void TweenSystem::MarkDead(uint32_t i) {
    TweenRecord& r = Rec(i);
    if (r.state != RecordState::Alive) return;
    r.state = RecordState::Dead;
    if (++r.generation == 0) r.generation = 1;
    for (const SequenceStep& s : r.steps)
        if (s.child != kNoRecord) MarkDead(s.child);
    _needsSweep = true;
}

void TweenSystem::Release(uint32_t i) {
    TweenRecord& r = Rec(i);
    for (const SequenceStep& s : r.steps)
        if (s.child != kNoRecord) Release(s.child);
    r.steps.clear();
    r.onComplete = nullptr;
    r.setter = nullptr;
    r.transform = nullptr;
    r.parent = kNoRecord;
    r.state = RecordState::Free;
    _free.push_back(i);
}

void TweenSystem::Sweep() {
    _needsSweep = false;
    std::size_t w = 0;
    for (std::size_t k = 0; k < _roots.size(); ++k) {
        const uint32_t i = _roots[k];
        TweenRecord& r = Rec(i);
        if (r.state == RecordState::Free || r.parent != kNoRecord) continue;
        if (r.state == RecordState::Dead) {
            Release(i);
            continue;
        }
        _roots[w++] = i;
    }
    _roots.resize(w);
}

// ---------------------------------------------------------------------------------------------
// Handles

TweenSystem* TweenSystem::Active(bool create) {
    Scene* scene = Scene::Active();
    if (!scene) return nullptr;
    return create ? &scene->GetOrAddSystem<TweenSystem>() : scene->GetSystem<TweenSystem>();
}

TweenSystem::Ref TweenSystem::Resolve(const Tween& h) {
    if (h._system == 0) return {};
    TweenSystem* s = Active(false);
    if (!s || s->_serial != h._system || h._index >= s->Capacity()) return {};
    TweenRecord& r = s->Rec(h._index);
    if (r.state != RecordState::Alive || r.generation != h._generation) return {};
    return {s, &r, h._index};
}

TweenSystem::Ref TweenSystem::ResolveOwn(const Tween& h, const char* operation) {
    Ref ref = Resolve(h);
    if (ref && ref.record->parent != kNoRecord) {
        Log::Error(std::string("tween: ") + operation +
                   " on a tween inside a sequence; use the sequence");
        return {};
    }
    return ref;
}

Tween TweenSystem::Make(TweenKind kind, Transform* transform, const Object* target, float duration,
                        TweenRecord*& record) {
    const uint32_t i = Allocate();
    TweenRecord& r = Rec(i);
    r.kind = kind;
    r.duration = std::isfinite(duration) ? std::max(duration, 0.f) : 0.f;
    if (transform) {
        r.transform = transform;
        r.transformId = transform->Id();
    }
    if (target) r.targetId = target->Id();
    record = &r;
    return Tween(_serial, i, r.generation);
}

Sequence TweenSystem::MakeSequence() {
    const uint32_t i = Allocate();
    TweenRecord& r = Rec(i);
    r.kind = TweenKind::Sequence;
    return Sequence(_serial, i, r.generation);
}

// ---------------------------------------------------------------------------------------------
// Building sequences

bool TweenSystem::Editable(uint32_t seq, const char* operation) {
    const TweenRecord& s = Rec(seq);
    if (s.kind != TweenKind::Sequence) {
        Log::Error(std::string("tween: ") + operation + " on a tween that is not a sequence");
        return false;
    }
    if (s.started || s.elapsed > 0 || s.parent != kNoRecord) {
        Log::Error(std::string("tween: ") + operation +
                   " on a sequence that has started or is inside another; build it first");
        return false;
    }
    return true;
}

void TweenSystem::Insert(uint32_t seq, double at, const Tween& child, bool atEnd) {
    if (!Editable(seq, "Append")) return;
    Ref c = Resolve(child);
    if (!c || c.system != this) {
        Log::Error("tween: appending a tween that has ended or was never made");
        return;
    }
    TweenRecord& r = *c.record;
    if (c.index == seq || r.parent != kNoRecord || r.started || r.elapsed > 0) {
        Log::Error("tween: only a fresh tween on its own can join a sequence");
        return;
    }
    if (r.loops < 0) {
        Log::Error("tween: an endless tween cannot be part of a sequence; it plays once");
        r.loops = 1;
    }
    TweenRecord& s = Rec(seq);
    if (atEnd) at = s.duration;
    at = std::max(at, 0.0);
    r.parent = seq;
    _needsSweep = true;  // off the list of tweens on their own
    auto pos = std::upper_bound(s.steps.begin(), s.steps.end(), at,
                                [](double t, const SequenceStep& st) { return t < st.at; });
    SequenceStep step;
    step.at = at;
    step.child = c.index;
    s.steps.insert(pos, std::move(step));
    s.duration = std::max(s.duration, at + r.delay + r.Span());
    s.lastInsertAt = at;
}

void TweenSystem::AddInterval(uint32_t seq, double seconds) {
    if (!Editable(seq, "AppendInterval")) return;
    if (std::isfinite(seconds) && seconds > 0) Rec(seq).duration += seconds;
}

void TweenSystem::AddCallback(uint32_t seq, std::function<void()> fn) {
    if (!Editable(seq, "AppendCallback")) return;
    TweenRecord& s = Rec(seq);
    SequenceStep step;
    step.at = s.duration;
    step.callback = std::move(fn);
    s.steps.push_back(std::move(step));  // at the end, so the order stays sorted
}

// ---------------------------------------------------------------------------------------------
// Queries

bool TweenSystem::TargetsAlive(uint32_t i) const {
    const TweenRecord& r = Rec(i);
    if (r.targetId.generation != 0 && !Object::IsAlive(r.targetId)) return false;
    if (r.transform && !Object::IsAlive(r.transformId)) return false;
    for (const SequenceStep& s : r.steps)
        if (s.child != kNoRecord && !TargetsAlive(s.child)) return false;
    return true;
}

bool TweenSystem::Matches(uint32_t i, ObjectId a, ObjectId b) const {
    const TweenRecord& r = Rec(i);
    for (ObjectId id : {r.targetId, r.transformId})
        if (id.generation != 0 && (id == a || id == b)) return true;
    for (const SequenceStep& s : r.steps)
        if (s.child != kNoRecord && Matches(s.child, a, b)) return true;
    return false;
}

int TweenSystem::KillByTarget(const Object& target, bool complete) {
    const ObjectId a = target.Id();
    ObjectId b;
    if (const auto* go = dynamic_cast<const GameObject*>(&target)) b = go->transform().Id();
    int count = 0;
    // Tweens made by on-complete callbacks below join the list but are not this call's.
    for (std::size_t k = 0, n = _roots.size(); k < n; ++k) {
        const uint32_t i = _roots[k];
        const TweenRecord& r = Rec(i);
        if (r.state != RecordState::Alive || r.parent != kNoRecord || !Matches(i, a, b)) continue;
        ++count;
        Kill(i, complete);
    }
    return count;
}

bool TweenSystem::IsTweening(const Object& target) const {
    const ObjectId a = target.Id();
    ObjectId b;
    if (const auto* go = dynamic_cast<const GameObject*>(&target)) b = go->transform().Id();
    for (uint32_t i : _roots) {
        const TweenRecord& r = Rec(i);
        if (r.state == RecordState::Alive && r.parent == kNoRecord && Matches(i, a, b)) return true;
    }
    return false;
}

int TweenSystem::ActiveCount() const {
    int n = 0;
    for (uint32_t i : _roots) {
        const TweenRecord& r = Rec(i);
        if (r.state == RecordState::Alive && r.parent == kNoRecord) ++n;
    }
    return n;
}

// ---------------------------------------------------------------------------------------------
// Playing

void TweenSystem::OnAfterUpdate(Scene& scene) {
    const double scaled = scene.clock().deltaTime;
    const double unscaled = scene.clock().unscaledDeltaTime;
    // Tweens made during the pass start with the next frame.
    for (std::size_t k = 0, n = _roots.size(); k < n; ++k) {
        const uint32_t i = _roots[k];
        TweenRecord& r = Rec(i);
        if (r.state != RecordState::Alive || r.parent != kNoRecord || r.paused) continue;
        if (!TargetsAlive(i)) {
            MarkDead(i);  // its target is gone: stop without touching it or calling back
            continue;
        }
        const double dt = r.unscaled ? unscaled : scaled;
        if (dt <= 0) continue;
        r.elapsed += dt;
        Drive(i, r.elapsed, false);
    }
    if (_needsSweep) Sweep();
}

void TweenSystem::Kill(uint32_t i, bool complete) {
    TweenRecord& r = Rec(i);
    if (r.state != RecordState::Alive) return;
    if (!complete) {
        MarkDead(i);
        return;
    }
    if (r.busy) {
        r.completeRequested = true;  // the running pass finishes it when it returns
        return;
    }
    if (!TargetsAlive(i)) {
        MarkDead(i);
        return;
    }
    Drive(i, FinishTime(r), true);
}

void TweenSystem::Drive(uint32_t i, double t, bool finish) {
    TweenRecord& r = Rec(i);
    const double end = r.delay + r.Span();
    if (t + kTimeSlack >= end) t = end;
    r.busy = true;
    bool done = Goto(i, t, i) || finish;
    while (r.state == RecordState::Alive && r.completeRequested) {
        r.completeRequested = false;
        Goto(i, FinishTime(r), i);
        done = true;
    }
    r.busy = false;
    if (r.state != RecordState::Alive || !done) return;
    // Dead before the call, so that the callback may start new tweens on the same target or
    // kill this one without harm; the function itself lives until the sweep.
    MarkDead(i);
    if (r.onComplete) r.onComplete();
}

double TweenSystem::FinishTime(TweenRecord& r) {
    if (r.duration <= 0) {
        r.loops = 1;
    } else if (r.loops < 0) {
        // Endless: it ends with the next forward play, as if it had been given that many loops.
        double loop = std::min(std::floor(std::max(r.played, 0.0) / r.duration), 1e9);
        if (r.loopType == LoopType::Yoyo && std::fmod(loop, 2.0) != 0.0) loop += 1;
        r.loops = static_cast<int>(loop) + 1;
    }
    return r.delay + r.Span();
}

bool TweenSystem::Aborted(uint32_t root) const {
    const TweenRecord& r = Rec(root);
    return r.state != RecordState::Alive || r.completeRequested;
}

bool TweenSystem::Goto(uint32_t i, double t, uint32_t root) {
    TweenRecord& r = Rec(i);
    if (!r.started) {
        if (t + kTimeSlack < r.delay) return false;
        Start(r);
    }
    const double span = r.Span();
    // The sums of a sequence's step times miss a nested end by rounding errors too.
    double played = std::clamp(t - r.delay, 0.0, span);
    if (played + kTimeSlack >= span) played = span;
    if (r.kind == TweenKind::Sequence) return GotoSequence(i, played, root);
    if (played == r.played) return false;
    const double before = r.played;
    r.played = played;
    ApplyPlayed(r, played);
    return before < span && played >= span;
}

bool TweenSystem::GotoSequence(uint32_t i, double played, uint32_t root) {
    TweenRecord& r = Rec(i);
    if (played == r.played) return false;
    auto cursorAt = [&r](double p) {
        LoopPoint lp = LoopAt(r, p);
        return lp.forward ? lp.local : r.duration - lp.local;
    };
    if (r.played >= 0 && played < r.played) {
        // Rewound by the sequence around it: straight back, no callbacks on the way.
        if (!SetCursor(i, cursorAt(played), root)) return false;
        r.played = played;
        return false;
    }
    // Each play crossed on the way ends properly, and a restart rewinds its tweens.
    double loop = LoopAt(r, std::max(r.played, 0.0)).loop;
    const double target = LoopAt(r, played).loop;
    while (loop < target) {
        const bool forward = r.loopType == LoopType::Restart || std::fmod(loop, 2.0) == 0.0;
        if (!SetCursor(i, forward ? r.duration : 0.0, root)) return false;
        loop += 1;
        r.played = loop * r.duration;
        if (r.loopType == LoopType::Restart && !SetCursor(i, 0.0, root)) return false;
    }
    if (!SetCursor(i, cursorAt(played), root)) return false;
    const double before = r.played;
    r.played = played;
    return before < r.Span() && played >= r.Span();
}

bool TweenSystem::SetCursor(uint32_t i, double s, uint32_t root) {
    TweenRecord& r = Rec(i);
    if (s == r.cursor) return true;
    // The cursor moves only once the pass is through: a pass stopped by a callback is picked up
    // again by the next one, which skips the steps already done (callbacks keep a fired flag,
    // tweens ignore a time they already stand at).
    if (r.cursor < 0 || s > r.cursor) {
        for (std::size_t k = 0; k < r.steps.size(); ++k) {
            SequenceStep& step = r.steps[k];
            if (step.at > s + kTimeSlack) break;
            if (step.child == kNoRecord) {
                if (step.fired) continue;
                step.fired = true;
                if (step.callback) step.callback();
            } else if (Goto(step.child, s - step.at, root)) {
                TweenRecord& c = Rec(step.child);
                if (!Aborted(root) && c.onComplete) c.onComplete();
            }
            if (Aborted(root)) return false;
        }
    } else {
        // Backwards: later steps first, so the earliest tween of a target has the last word.
        for (std::size_t k = r.steps.size(); k-- > 0;) {
            SequenceStep& step = r.steps[k];
            if (step.child == kNoRecord) {
                if (step.at >= s) step.fired = false;
                continue;
            }
            Goto(step.child, s - step.at, root);
            if (Aborted(root)) return false;
        }
    }
    r.cursor = s;
    return true;
}

}  // namespace engine
