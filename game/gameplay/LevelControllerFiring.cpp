/*
 * Puts a cube in the player's hand, slides it sideways with the input, launches it and schedules
 * its successor. CreateCube fills _hand, ProcessInputMove and FireCube act on that cube, and
 * FireCube queues CreateNextCube on the timer, which leads back to CreateCube. Boosters enter
 * through CreateSpecial, which remembers the number of the cube they replace so that it returns
 * afterwards. While _hand.fireDisabled is set, input shots, boosters and the queued next cube are
 * refused; shuffles set it through DisableFiring, and EnableFiring lifts it and deals a new cube.
 */
#include "engine/core/Core.h"
#include "engine/math/Math.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tween.h"
#include "game/gameplay/Cube.h"
#include "game/gameplay/CubeSetConfig.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelConfig.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/LevelField.h"
#include "game/gameplay/MainConfig.h"
#include "game/gameplay/TimeUtils.h"

namespace game {

namespace {
// Fire numbers below 5 choose from the numbers present on the board; from 5 on the choice depends
// on the last number in hand.
constexpr int kFirstShotsFromBoard = 5;
// Tested against the fire number before it advances, so 0, 3, 6 and so on make a lucky cube.
constexpr int kLuckyEvery = 3;
constexpr float kScaleInFrom = 0.1f;
constexpr float kScaleInDuration = 0.4f;
}  // namespace

const CubeTemplate* LevelController::GetRandomCube() {
    if (!_board.config || !_board.config->cubeSet) return nullptr;
    if (fireNumber() < kFirstShotsFromBoard && _board.field) {
        // The member list is reused: GetCubeNumbers empties it first, and a number held by several
        // cubes enters it once.
        _board.field->GetCubeNumbers(_numbers);
        return _board.config->cubeSet->GetCubeFromNumberList(fireNumber(), _numbers);
    }
    return _board.config->cubeSet->GetCubeTemplate(fireNumber(), _hand.lastNumber);
}

// A null template means "choose one": the number saved by a booster comes first, then
// GetRandomCube. When nothing can be created it logs and returns without touching the cube and
// object held in _hand.
void LevelController::CreateCube(const CubeTemplate* tmpl) {
    LevelField* field = _board.field.Get();
    if (!field) return;
    field->ClearCubesInFireZone();
    if (!tmpl) {
        if (_hand.savedNumber != 0 && _board.config && _board.config->cubeSet) {
            tmpl = _board.config->cubeSet->GetCubeByNumber(_hand.savedNumber);
            // Reset whether or not the lookup succeeded, so a number without a template is tried
            // once and then gives way to GetRandomCube.
            _hand.savedNumber = 0;
        }
        if (!tmpl) tmpl = GetRandomCube();
    }
    if (!tmpl) {
        engine::Log::Error("LevelController: no cube to put in hand");
        return;
    }
    engine::GameObject& go = scene().Instantiate(tmpl->tmpl, &field->transform());
    Cube* c = go.GetComponent<Cube>();
    if (!c) {
        engine::Log::Error("LevelController: template \"" + tmpl->tmpl.name + "\" has no Cube");
        engine::Destroy(&go);
        return;
    }
    // Full scale must be read before the shrink below: it is the target of the pop-in tween and
    // sets the offset from the firing point. Scale 1.2 shifts the cube by 0.2 in y and z, scale 1
    // by nothing.
    const engine::Vector3 s = go.transform().localScale();
    engine::Vector3 p = field->FiringPoint();
    p.y += s.x - 1;
    p.z += s.z - 1;
    go.transform().SetPosition(p);

    _hand.go = &go;
    _hand.cube = c;
    _hand.lastNumber = c->number;
    field->AddCube(c);
    if (c->rb) c->rb->SetUseGravity(false);
    // The snapshot serializer skips moving cubes, which keeps the cube in hand out of the saved
    // board.
    c->moving = true;
    if (fireNumber() % kLuckyEvery == 0) c->isLucky = true;
    _hand.fired = false;
    go.transform().SetLocalScale({kScaleInFrom, kScaleInFrom, kScaleInFrom});
    engine::Tweens::Scale(go.transform(), s, kScaleInDuration).SetEase(engine::Ease::OutBounce);
    EnableAiming();
    // Advanced last, so that the choice of cube and the lucky test both use this shot's number.
    // Boosters pass here too and use up a number.
    SetFireNumber(engine::Mathf::AddSaturated(fireNumber(), 1));
}

void LevelController::CreateNextCube() {
    if (!_hand.fireDisabled) CreateCube(nullptr);
}

void LevelController::EnableAiming() {
    engine::GameObject* marker = _hand.aimingMarker.Get();
    Cube* c = _hand.cube.Get();
    if (!marker || !c) return;
    // DisableAiming reparents the marker as well as hiding it, so this test lets the marker be set
    // up and shown again afterwards.
    if (marker->transform().parent() == &c->transform()) return;
    marker->transform().SetParent(&c->transform(), false);
    marker->transform().SetLocalPosition(engine::Vector3::Zero());
    marker->transform().SetLocalScale(_hand.aimingScale);
    marker->transform().SetRotation(engine::Quaternion::Identity());
    marker->SetActive(true);
}

void LevelController::DisableAiming() {
    engine::GameObject* marker = _hand.aimingMarker.Get();
    if (!marker) return;
    marker->transform().SetParent(BoardTransform(), true);
    marker->SetActive(false);
}

void LevelController::ProcessInputMove(engine::Vector2 delta) {
    Cube* c = _hand.cube.Get();
    LevelField* field = _board.field.Get();
    if (!c || !field || _run.failed || _run.completed || _hand.fired || !field->point1 ||
        !field->point2)
        return;
    engine::Vector3 p = c->transform().position();
    float x = p.x + delta.x / kPixelsPerUnit;
    // point1 is the upper x limit and point2 the lower, both drawn in for a wide cube. With limits
    // at 2 and -2 and a default scale of 1.2, x stays within -1.8 and 1.8. The current scale would
    // not do, as the pop-in tween may still be changing it.
    const float grow = c->defaultScale.x - 1;
    if (x > field->point1->position().x - grow) x = field->point1->position().x - grow;
    if (x < field->point2->position().x + grow) x = field->point2->position().x + grow;
    p.x = x;
    c->transform().SetPosition(p);
}

void LevelController::ProcessInputFire() {
    if (!_hand.fireDisabled) FireCube();
}

void LevelController::FireCube() {
    Cube* c = _hand.cube.Get();
    if (_hand.fired || _run.failed || _run.completed || !c || c->clearing) return;
    // Finishes the pop-in instead of dropping it, so a cube fired within its first 0.4 leaves at
    // full size.
    engine::Tweens::KillByTarget(c->transform(), true);
    _hand.fired = true;
    BoardChanged();
    c->moving = false;
    c->flying = true;
    c->levelController = this;
    c->OnFire();
    engine::Tweens::KillByTarget(c->transform());
    if (c->rb) {
        const float down = _board.config ? _board.config->fireForceRotation : 0.f;
        // Multiplying by mass gives heavy and light cubes the same acceleration.
        c->rb->AddForce(engine::Vector3{0, -down, kFireForce} * c->rb->mass(),
                        engine::ForceMode::Force);
    }
    if (TimeUtils::instance) {
        const engine::Action next = engine::Action::Bind(this, &LevelController::CreateNextCube);
        // Cancelling first leaves one pending refill, however many were queued before.
        TimeUtils::instance->StopCallLater(next);
        TimeUtils::instance->CallLater(next, kNextCubeDelay);
    }
    Services().haptics->Medium();
    EventsController* e = Events();
    if (e) e->showHint.Invoke(false);
    const bool joker = dynamic_cast<Joker*>(c) != nullptr;
    const bool dynamite = dynamic_cast<Dynamite*>(c) != nullptr;
    static const std::string kHeartShot = "SOUND_HEART_SHOT", kBombShot = "SOUND_BOMB_SHOT",
                             kCubeShot = "SOUND_CUBE_SHOT";
    RaiseSound(joker ? kHeartShot : dynamite ? kBombShot : kCubeShot);
    DisableAiming();
    const bool spendsABooster = !_hand.free;
    _hand.free = false;
    if (e && joker && spendsABooster) e->itemUsed.Invoke(1);
    if (e && dynamite && spendsABooster) e->itemUsed.Invoke(0);
    // _hand.go stays set, but without the cube handle a later ClearCube finds nothing to remove
    // and the shot goes on.
    _hand.cube.Reset();
}

void LevelController::CreateBomb() {
    CreateSpecial(_game.config ? _game.config->dynamite : nullptr);
}

void LevelController::CreateHeart() {
    CreateSpecial(_game.config ? _game.config->joker : nullptr);
}

void LevelController::CreateFreeBomb() {
    CreateBomb();
    // Set only now because CreateSpecial resets the flag. The cast keeps an ordinary cube from
    // becoming free when no dynamite was made.
    _hand.free = _hand.cube && dynamic_cast<Dynamite*>(_hand.cube.Get());
}

void LevelController::CreateFreeHeart() {
    CreateHeart();
    _hand.free = _hand.cube && dynamic_cast<Joker*>(_hand.cube.Get());
}

void LevelController::CreateSpecial(const CubeTemplate* tmpl) {
    if (_hand.fireDisabled) return;
    _hand.free = false;
    if (!tmpl) {
        engine::Log::Error("LevelController: the special cube has no template");
        return;
    }
    // A special cube swapped for another carries no number: keep the cube it replaced.
    if (Cube* c = _hand.cube.Get(); c && c->number != 0) _hand.savedNumber = c->number;
    // With a 16 in hand, 16 is saved above, the booster is created from its own template, and the
    // next CreateCube(nullptr) brings the 16 back. The refill queued by an earlier shot is
    // cancelled, or it would put a second cube over the booster.
    ClearCube();
    if (TimeUtils::instance)
        TimeUtils::instance->StopCallLater(
            engine::Action::Bind(this, &LevelController::CreateNextCube));
    CreateCube(tmpl);
}

void LevelController::ClearCube() {
    if (!_hand.go) return;
    Cube* c = _hand.cube.Get();
    if (c && c->flying) return;
    DisableAiming();  // the marker rides on the cube in hand and must not go with it
    if (c && _board.field) _board.field->RemoveCube(c);
    _hand.cube.Reset();
    _hand.go.Reset();
}

void LevelController::DisableFiring(float timeout) {
    DisableAiming();
    if (Cube* c = _hand.cube.Get()) c->Clear();
    if (TimeUtils::instance) {
        TimeUtils::instance->StopCallLater(
            engine::Action::Bind(this, &LevelController::CreateNextCube));
        TimeUtils::instance->CallLater(engine::Action::Bind(this, &LevelController::EnableFiring),
                                       timeout);
    }
    _hand.fireDisabled = true;
    if (_board.field) _board.field->EnableShakeBlocker();
}

void LevelController::EnableFiring() {
    _hand.fireDisabled = false;
    if (_board.field) _board.field->DisableShakeBlocker();
    CreateCube(nullptr);
}

// ---------------------------------------------------------------------------------------------
// Shuffles

void LevelController::ShuffleBlocks(int variant) {
    LevelField* field = _board.field.Get();
    if (!field) return;
    BoardChanged();
    // Each known variant pairs its movement with a lockout of its own length. An unknown one still
    // reports BoardChanged but moves and locks nothing.
    switch (variant) {
        case 1:
            _game.events.shakeCamera.Invoke();
            field->ShuffleBlocks();
            DisableFiring(2);
            break;
        case 2:
            DisableFiring(3.5f);
            field->RotateFloor();
            break;
        case 3:
            DisableFiring(3);
            field->ShuffleTwoAngles();
            break;
        case 4:
            DisableFiring(6);
            field->ShuffleFourAngles();
            break;
        default:
            break;
    }
}

void LevelController::SmartShuffleBlocks(int cubeNumber) {
    // The insert succeeds once per number, so a second call with 512 does nothing while shuffledBy
    // still holds it.
    if (_run.shuffledBy.insert(cubeNumber).second) ShuffleBlocks(3);
}

}  // namespace game
