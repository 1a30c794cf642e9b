#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/SceneSystem.h"
#include "engine/tween/Tween.h"
#include "engine/tween/detail/TweenRecord.h"

namespace engine {

// Owns the scene's tween records and advances them once per frame, after Update. Records
// live in fixed chunks that never move, so a callback that makes new tweens cannot pull a
// record from under the pass that called it; dead records go back to the pool only in the
// sweep at the end of the update, never while their callbacks may still be running.
class TweenSystem final : public SceneSystem {
public:
    TweenSystem();
    ~TweenSystem() override;

    void OnAfterUpdate(Scene& scene) override;

    // The active scene's tweens; made on first use when create is set.
    static TweenSystem* Active(bool create);

    struct Ref {
        TweenSystem* system = nullptr;
        detail::TweenRecord* record = nullptr;
        uint32_t index = 0;
        explicit operator bool() const { return record != nullptr; }
    };
    // The live record a handle names in the active scene; empty when it has ended.
    static Ref Resolve(const Tween& handle);
    // Like Resolve, but logs and gives nothing for a tween that a sequence drives.
    static Ref ResolveOwn(const Tween& handle, const char* operation);

    Tween Make(detail::TweenKind kind, Transform* transform, const Object* target, float duration,
               detail::TweenRecord*& record);
    Sequence MakeSequence();

    void Kill(uint32_t index, bool complete);
    // Adds a tween to a sequence's timeline at a time; logs and does nothing when either
    // cannot take part.
    void Insert(uint32_t sequence, double at, const Tween& child, bool atEnd);
    void AddInterval(uint32_t sequence, double seconds);
    void AddCallback(uint32_t sequence, std::function<void()> fn);

    int KillByTarget(const Object& target, bool complete);
    bool IsTweening(const Object& target) const;
    int ActiveCount() const;
    // Records in the pool, used or not (grows in chunks, never shrinks).
    std::size_t Capacity() const { return _chunks.size() * kChunkSize; }

private:
    static constexpr std::size_t kChunkSize = 128;
    using Chunk = std::array<detail::TweenRecord, kChunkSize>;

    detail::TweenRecord& Rec(uint32_t i) { return (*_chunks[i / kChunkSize])[i % kChunkSize]; }
    const detail::TweenRecord& Rec(uint32_t i) const {
        return (*_chunks[i / kChunkSize])[i % kChunkSize];
    }
    bool Editable(uint32_t sequence, const char* operation);
    uint32_t Allocate();
    void Grow();
    void MarkDead(uint32_t i);
    void Release(uint32_t i);
    void Sweep();
    bool TargetsAlive(uint32_t i) const;
    bool Matches(uint32_t i, ObjectId a, ObjectId b) const;

    // Moves a tween on its own to time t of its timeline; with finish, to its end, and ends it.
    void Drive(uint32_t i, double t, bool finish);
    // Brings a record to time t of its own timeline (delay included). Returns whether it
    // reached its end in this call. Passes stop early once root is killed or asked to complete.
    bool Goto(uint32_t i, double t, uint32_t root);
    bool GotoSequence(uint32_t i, double played, uint32_t root);
    // Brings every step of a sequence to time s of one play of its timeline; false if stopped.
    bool SetCursor(uint32_t i, double s, uint32_t root);
    bool Aborted(uint32_t root) const;
    // Where a tween ends when completed; an endless one is given a last loop first.
    static double FinishTime(detail::TweenRecord& r);

    std::vector<std::unique_ptr<Chunk>> _chunks;
    std::vector<uint32_t> _free;
    std::vector<uint32_t> _roots;  // tweens on their own, in the order made
    uint32_t _serial;
    bool _needsSweep = false;
};

}  // namespace engine
