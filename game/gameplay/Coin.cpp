/*
 * Spins the coin's model, tosses the coin to a landing spot and lowers it when the surface below
 * is further down. isFlying holds off the ground check while the jump tween moves the coin; it
 * starts out true, so the check waits until a jump ends or other code clears the flag.
 */
#include "game/gameplay/Coin.h"

#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tween.h"

namespace game {

namespace {
constexpr int kSettleEveryFrames = 60;
constexpr float kCastRadius = 0.4f;
constexpr float kCastStartBelow = 0.5f;
constexpr float kCastDistance = 10;
constexpr float kSettleDuration = 0.5f;
}  // namespace

void Coin::Awake() {
    if (coinModel)
        engine::Tweens::LocalRotate(*coinModel, {0, 360, 0}, 1.5f, engine::RotateMode::Beyond360)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Restart);
}

void Coin::Jump(engine::Vector3 targetPos) {
    isFlying = true;
    engine::Tweens::Jump(transform(), targetPos, kJumpPower, 1, kJumpDuration).OnComplete([this] {
        isFlying = false;
    });
}

void Coin::Clear() {
    if (coinModel) engine::Tweens::KillByTarget(*coinModel);
    engine::Tweens::KillByTarget(transform());
}

void Coin::Update() {
    ++counter;
    // counter starts at 1 and is raised first, so the first cast comes on the 59th update and then
    // on every 60th.
    if (counter % kSettleEveryFrames != 0 || isFlying) return;
    const engine::Vector3 down = -transform().up();
    const engine::Vector3 origin = transform().position() + down * kCastStartBelow;
    engine::RaycastHit hit;
    if (!engine::Physics::SphereCast(origin, kCastRadius, down, hit, kCastDistance)) return;
    if (origin.y - hit.point.y > 0.01f)
        engine::Tweens::MoveY(transform(), hit.point.y, kSettleDuration);
}

}  // namespace game
