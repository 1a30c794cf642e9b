/*
 * Shakes the cubes, either by pushing them directly or by tilting the floor under them. Each
 * shuffle first marks the cubes for a fixed time; the floor shuffles then pass a table of steps to
 * PlayFloorSequence, which chains them into one tween sequence. Each table ends at zero rotation,
 * leaving the floor level.
 */
#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tween.h"
#include "game/gameplay/Cube.h"
#include "game/gameplay/LevelField.h"

namespace game {

struct LevelField::FloorStep {
    engine::Vector3 euler;
    float duration;
    engine::Ease ease;
};

namespace {
constexpr engine::Ease kQuad = engine::Ease::OutQuad;
constexpr engine::Ease kBack = engine::Ease::OutBack;
}  // namespace

void LevelField::MarkCubesForShuffling(float time) {
    for (auto& h : cubes)
        if (Cube* c = h.Get()) c->StartShuffling(time);
}

void LevelField::EnableShakeBlocker() {
    if (shakeBlocker) shakeBlocker->SetActive(true);
}

void LevelField::DisableShakeBlocker() {
    if (shakeBlocker) shakeBlocker->SetActive(false);
}

void LevelField::ShuffleBlocks() {
    MarkCubesForShuffling(2);
    for (auto& h : cubes) {
        Cube* c = h.Get();
        // Cubes that are `moving` get no push, though they were marked above.
        if (!c || !c->rb || c->moving) continue;
        const float m = c->rb->mass();
        // Scaling by mass gives light and heavy cubes the same upward acceleration. The torque
        // below is not scaled.
        c->rb->AddForce(engine::Vector3{0, 700, 0} * m, engine::ForceMode::Force);
        c->rb->AddTorque({180, 180, 180}, engine::ForceMode::Force);
    }
}

// Needs a non-null `floor`, which the callers check. `doneLog` is kept as a bare pointer until the
// sequence completes, so it must outlive it, as a string literal does.
void LevelField::PlayFloorSequence(const FloorStep* steps, int count, const char* doneLog) {
    // Ends a sequence still running on the floor, so that two never turn it at once.
    engine::Tweens::KillByTarget(*floor, true);
    engine::Sequence seq = engine::Tweens::CreateSequence().SetTarget(*floor);
    for (int i = 0; i < count; ++i) {
        const FloorStep& s = steps[i];
        if (s.duration < 0) {
            seq.AppendInterval(-s.duration);
            continue;
        }
        seq.Append(
            engine::Tweens::LocalRotate(*floor, s.euler, s.duration, engine::RotateMode::Fast)
                .SetEase(s.ease));
    }
    seq.OnComplete([doneLog] { engine::Log::Info(doneLog); });
}

void LevelField::RotateFloor() {
    if (!floor) return;
    // The steps add up to 2.5 s, so the mark outlasts them by a second.
    MarkCubesForShuffling(3.5f);
    // A negative duration is a wait.
    static const FloorStep steps[] = {{{0, 0, 45}, 0.6f, kQuad},  {{0, 0, -45}, 0.2f, kQuad},
                                      {{0, 0, 0}, 0.3f, kBack},   {{}, -0.3f, kQuad},
                                      {{0, 0, -45}, 0.6f, kQuad}, {{0, 0, 45}, 0.2f, kQuad},
                                      {{0, 0, 0}, 0.3f, kBack}};
    PlayFloorSequence(steps, 7, "OnRotateComplete");
}

void LevelField::ShuffleTwoAngles() {
    // Cubes are marked even without a floor. The steps take 2.3 s of these 3.
    MarkCubesForShuffling(3);
    if (!floor) return;
    static const FloorStep steps[] = {{{30, 0, 30}, 0.5f, kQuad},
                                      {{-30, 0, -30}, 0.5f, kQuad},
                                      {{30, 0, -30}, 0.5f, kQuad},
                                      {{-30, 0, 30}, 0.5f, kQuad},
                                      {{0, 0, 0}, 0.3f, kQuad}};
    PlayFloorSequence(steps, 5, "OnShuffleForAnglesComplete");
}

void LevelField::ShuffleFourAngles() {
    // Ten steps take 4.6 s, within the 6 s mark.
    MarkCubesForShuffling(6);
    if (!floor) return;
    static const FloorStep steps[] = {{{30, 0, 30}, 0.5f, kQuad},  {{-30, 0, -30}, 0.5f, kQuad},
                                      {{30, 0, -30}, 0.5f, kQuad}, {{-30, 0, 30}, 0.5f, kQuad},
                                      {{0, 0, 0}, 0.3f, kQuad},    {{-30, 0, -30}, 0.5f, kQuad},
                                      {{30, 0, 30}, 0.5f, kQuad},  {{-30, 0, 30}, 0.5f, kQuad},
                                      {{30, 0, -30}, 0.5f, kQuad}, {{0, 0, 0}, 0.3f, kQuad}};
    PlayFloorSequence(steps, 10, "OnShuffleForAnglesComplete");
}

}  // namespace game
