/*
 * Turns physics callbacks into merges, lose reports and booster effects. State flags decide which
 * contacts count, and most of them are set by one method and cleared by a delayed Invoke. The cube
 * never changes the board itself but passes each outcome to levelController, so a null controller
 * makes these callbacks harmless. The special cubes replace the collision handler and share
 * TakeFirstHit.
 */
#include "game/gameplay/Cube.h"

#include <array>

#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tween.h"
#include "game/gameplay/Coin.h"
#include "game/gameplay/CubeLabels.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/Trail.h"

namespace game {

namespace {
// Slides back towards the player faster than this are braked every frame.
constexpr float kBackSlideSpeed = -0.2f;
constexpr int kQueryBuffer = 16;

// Ids live in strings made once: raising a sound on every hit must not build one.
const std::string kCollideSound = "SOUND_CUBE_COLLIDE";

void RaiseSound(const std::string& id) {
    if (GameController::instance) GameController::instance->events.playSound.Invoke(id);
}
}  // namespace

void Cube::Awake() {
    // AdCube turns this off in its constructor, so its defaultScale is not taken from the
    // transform.
    if (_recordDefaultScale) defaultScale = transform().localScale();
    rb = GetComponent<engine::Rigidbody>();
    texts = gameObject().GetComponentInChildren<CubeLabels>(true);
    trail = gameObject().GetComponentInChildren<Trail>(true);
    if (texts) texts->SetNumber(number);
}

void Cube::OnDestroy() {
    scaleSequence.Kill();
}

// A frozen body is kinematic, so the speed comes from the values saved at the freeze, or is zero
// if they were not kept.
engine::Vector3 Cube::Velocity() const {
    if (!_frozen) return rb ? rb->velocity() : engine::Vector3::Zero();
    return _saveSpeed ? savedSpeed : engine::Vector3::Zero();
}

engine::Vector3 Cube::AngularVelocity() const {
    if (!_frozen) return rb ? rb->angularVelocity() : engine::Vector3::Zero();
    return _saveSpeed ? savedAngularSpeed : engine::Vector3::Zero();
}

void Cube::SetTrailVisible(bool visible) {
    if (trail) trail->emitting = visible;
}

// For half a second justFired holds off both the back-slide brake and the lose check, so a new
// shot is not judged at the firing line.
void Cube::OnFire() {
    SetTrailVisible(true);
    justFired = true;
    Invoke(&Cube::EndJustFired, kJustFiredWindow);
}

void Cube::EndJustFired() {
    justFired = false;
}

void Cube::StartInvulnerability() {
    justCreated = true;
    Invoke(&Cube::EndInvulnerability, kInvulnerability);
}

// A contact that began during the invulnerable time was refused and raises no second enter
// callback, so the neighbours are searched once here.
void Cube::EndInvulnerability() {
    justCreated = false;
    LateMergeCheck();
}

// Velocities are read before the body turns kinematic. A call while already frozen is ignored, so
// it neither extends the time nor overwrites the saved speeds. A duration of zero or less sets no
// timer, and the cube stays frozen until UnfreezeCube is called.
void Cube::FreezeCube(float duration, bool saveSpeed) {
    if (!rb || _frozen) return;
    _saveSpeed = saveSpeed;
    if (saveSpeed) {
        savedSpeed = rb->velocity();
        savedAngularSpeed = rb->angularVelocity();
    }
    rb->SetKinematic(true);
    _frozen = true;
    if (duration > 0) Invoke(&Cube::UnfreezeCube, duration);
}

void Cube::UnfreezeCube() {
    if (!rb) return;
    _frozen = false;
    // The body must be dynamic again before the saved velocities are put back.
    rb->SetKinematic(false);
    if (_saveSpeed) {
        rb->SetVelocity(savedSpeed);
        rb->SetAngularVelocity(savedAngularSpeed);
        _saveSpeed = false;
    }
}

void Cube::StartShuffling(float timeout) {
    shuffling = true;
    Invoke(&Cube::EndShuffling, timeout);
}

void Cube::EndShuffling() {
    shuffling = false;
}

// Runs once per cube. The timers are cancelled first so that EndInvulnerability cannot start a
// merge search for a cube that is out of play.
void Cube::Clear() {
    if (clearing) return;
    CancelInvoke(&Cube::EndInvulnerability);
    CancelInvoke(&Cube::EndJustFired);
    CancelInvoke(&Cube::EndShuffling);
    clearing = true;
    levelController = nullptr;
    gameObject().SetActive(false);
}

void Cube::Update() {
    if (moving || flying || justFired || !rb || _frozen) return;
    engine::Vector3 v = rb->velocity();
    if (v.z < kBackSlideSpeed) {
        // Halved each frame until above the limit: -1.0 becomes -0.5, -0.25, then -0.125, which is
        // left alone.
        v.z *= 0.5f;
        rb->SetVelocity(v);
    }
}

void Cube::OnCollisionEnter(const engine::Collision& collision) {
    if (moving || _frozen) return;
    bool firstHit = false;
    // Flight ends on contact with anything, and before the merge test, so a shot can merge on its
    // very first touch.
    if (flying) {
        if (rb) rb->SetUseGravity(true);
        flying = false;
        firstHit = true;
    }
    SetTrailVisible(false);
    if (!collision.gameObject) return;
    engine::GameObject& other = *collision.gameObject;
    if (other.CompareTag("cube")) {
        Cube* o = other.GetComponent<Cube>();
        if (o && o->number == number && !o->flying && !o->moving && !o->justCreated &&
            !o->shuffling && !justCreated && !shuffling) {
            if (levelController) levelController->CollapseCubes(this, o);
            // A matching pair leaves here, so the pulse and sound below are only for first hits
            // that do not merge.
            return;
        }
    }
    if (firstHit) {
        if (GameController* gc = GameController::instance) gc->services().haptics->Medium();
        RaiseSound(kCollideSound);
    }
}

void Cube::LateMergeCheck() {
    std::array<engine::Collider*, kQueryBuffer> found{};
    // Half extents of 0.5 make a box one unit wide, turned with the cube. The controller is tested
    // again for each neighbour, because Clear sets it to null.
    const int n = engine::Physics::OverlapBox(transform().position(), {0.5f, 0.5f, 0.5f},
                                              transform().rotation(), found);
    for (int i = 0; i < n; ++i) {
        engine::Collider* c = found[static_cast<std::size_t>(i)];
        if (!c || &c->gameObject() == &gameObject()) continue;
        Cube* o = c->gameObject().GetComponent<Cube>();
        if (o && o != this && o->number == number && !o->flying && !o->moving && !o->justCreated &&
            !o->shuffling && levelController)
            levelController->CollapseCubes(this, o);
    }
}

void Cube::LoseCheck(engine::Collider& other) {
    if (other.gameObject().CompareTag("lose") && !moving && !flying && !justFired &&
        levelController)
        levelController->OnCubeInLoseZone(this);
}

void Cube::OnTriggerEnter(engine::Collider& other) {
    LoseCheck(other);
    if (other.gameObject().CompareTag("coin") && levelController)
        if (Coin* coin = other.gameObject().GetComponent<Coin>()) levelController->ClearCoin(coin);
}

void Cube::OnTriggerStay(engine::Collider& other) {
    // Repeating the check catches a cube that entered the zone while still exempt, once its
    // justFired window has run out.
    LoseCheck(other);
}

void Cube::TakeFirstHit() {
    if (rb) rb->SetUseGravity(true);
    // Clearing flying makes the special cubes' handlers return early on later contacts, so each
    // effect happens once per shot.
    flying = false;
    if (GameController* gc = GameController::instance) gc->services().haptics->Medium();
    SetTrailVisible(false);
}

void Dynamite::OnCollisionEnter(const engine::Collision&) {
    if (!flying || moving) return;
    TakeFirstHit();
    if (levelController) levelController->CreateDynamiteExplosion(this);
}

void Joker::OnCollisionEnter(const engine::Collision& collision) {
    if (!flying || moving) return;
    TakeFirstHit();
    if (!collision.gameObject) return;
    engine::GameObject& other = *collision.gameObject;
    Cube* target = other.CompareTag("cube") ? other.GetComponent<Cube>() : nullptr;
    // The target is null when the hit object is not a cube, and the controller is still told.
    if (levelController) levelController->CreateJokerEffect(this, target);
}

void AdCube::OnCollisionEnter(const engine::Collision&) {
    if (!flying || moving) return;
    TakeFirstHit();
    if (levelController) levelController->CreateAdEffect(this);
}

}  // namespace game
