/*
 * Owns the board's lists of cubes and coins: fills them from the level config or a snapshot,
 * searches them and destroys what leaves play. The lists hold engine handles that turn null when
 * an object is gone, so loops test each entry before use. A cube leaves at once through
 * RemoveCube, or is marked as clearing and waits for the sweep in LateUpdate. levelConfig must be
 * set before filling, since templates come from its cube set. The start animation turns cube
 * physics off, drops the cubes by tween, and OnLastCubeLanded turns physics on again before
 * running the caller's callback.
 */
#include "game/gameplay/LevelField.h"

#include <algorithm>

#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tween.h"
#include "game/gameplay/Board.h"
#include "game/gameplay/Coin.h"
#include "game/gameplay/Cube.h"
#include "game/gameplay/CubeSetConfig.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelConfig.h"
#include "game/gameplay/ZoneBox.h"
#include "game/save/LevelData.h"

namespace game {

namespace {
constexpr float kDropHeight = 9;
constexpr float kDropDuration = 1;
// Delay between one cube's start and the next. With a fall of 1, the last of 20 cubes lands at 19
// * 0.1 + 1 = 2.9.
constexpr float kDropStep = 0.1f;
constexpr float kDropSoundDelay = 0.5f;
}  // namespace

void LevelField::Awake() {
    std::vector<Cube*> found;
    // Adopts cubes already placed under this object, inactive ones included, so they are swept and
    // saved like those created later.
    gameObject().GetComponentsInChildren<Cube>(found, true);
    for (Cube* c : found)
        cubes.emplace_back(c);
    std::vector<Coin*> foundCoins;
    gameObject().GetComponentsInChildren<Coin>(foundCoins, true);
    for (Coin* c : foundCoins)
        coins.emplace_back(c);
    if (!_board) _board = gameObject().GetComponentInChildren<Board>(true);
    cubes.reserve(128);
    // Matched to the cube list, so PlayStartAnimation does not allocate until the board outgrows
    // that capacity.
    _startScratch.reserve(cubes.capacity());
    coins.reserve(16);
}

void LevelField::LateUpdate() {
    // A cleared cube can stay listed for up to kSweepEveryFrames frames, so code that walks the
    // list must expect cubes marked as clearing.
    if (++counter % kSweepEveryFrames == 0) ClearCubes(false);
}

// ---------------------------------------------------------------------------------------------
// Registry

void LevelField::AddCube(Cube* cube) {
    // Duplicates are not checked; a cube must be registered once, when it is created.
    if (cube) cubes.emplace_back(cube);
}

void LevelField::RemoveCube(Cube* cube) {
    if (!cube) return;
    // Erases from the list, so it must not be called from a range-for over cubes. A cube that was
    // never registered is still cleared and destroyed.
    std::erase_if(cubes, [cube](const engine::Handle<Cube>& h) { return h.Get() == cube; });
    cube->Clear();
    engine::Destroy(&cube->gameObject());
}

void LevelField::AddCoin(Coin* coin) {
    if (coin) coins.emplace_back(coin);
}

void LevelField::ClearCoin(Coin* coin) {
    if (!coin) return;
    coin->Clear();
    std::erase_if(coins, [coin](const engine::Handle<Coin>& h) { return h.Get() == coin; });
    engine::Destroy(&coin->gameObject());
}

void LevelField::ClearCubes(bool clearAll) {
    // Walking from the back keeps an erase from shifting entries not yet visited. Without clearAll
    // only cubes marked as clearing go.
    for (std::size_t i = cubes.size(); i-- > 0;) {
        Cube* c = cubes[i].Get();
        if (!c) {
            if (clearAll) cubes.erase(cubes.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (clearAll || c->clearing) {
            cubes.erase(cubes.begin() + static_cast<std::ptrdiff_t>(i));
            engine::Destroy(&c->gameObject());
        }
    }
    if (clearAll) cubes.clear();
}

void LevelField::ClearCoins() {
    for (std::size_t i = coins.size(); i-- > 0;) {
        Coin* c = coins[i].Get();
        coins.erase(coins.begin() + static_cast<std::ptrdiff_t>(i));
        if (!c) continue;
        c->Clear();
        engine::Destroy(&c->gameObject());
    }
}

void LevelField::Clear() {
    ClearCubes(true);
    ClearCoins();
}

void LevelField::SetLevelController(LevelController* controller) {
    levelController = controller;
    // Covers the cubes registered so far; those made later by CreateCube or ProcessCubesSkins take
    // the field's current controller.
    for (auto& h : cubes)
        if (Cube* c = h.Get()) c->levelController = controller;
}

// ---------------------------------------------------------------------------------------------
// Physics switches

void LevelField::ToggleCubePhysics(bool physicsIsOn, bool keepSpeed) {
    // keepSpeed matters only when freezing; unfreezing ignores it.
    for (auto& h : cubes) {
        Cube* c = h.Get();
        if (!c) continue;
        if (physicsIsOn)
            c->UnfreezeCube();
        else
            c->FreezeCube(0, keepSpeed);
    }
}

void LevelField::DisableCubes() {
    for (auto& h : cubes)
        if (Cube* c = h.Get()) c->gameObject().SetActive(false);
}

void LevelField::EnableCubes() {
    for (auto& h : cubes)
        if (Cube* c = h.Get()) c->gameObject().SetActive(true);
}

// ---------------------------------------------------------------------------------------------
// Filling

Cube* LevelField::CreateCube(int number, engine::Vector3 localPosition,
                             engine::Quaternion rotation) {
    const CubeTemplate* t = levelConfig && levelConfig->cubeSet
                                ? levelConfig->cubeSet->GetCubeByNumber(number)
                                : nullptr;
    if (!t) return nullptr;
    engine::GameObject& go = scene().Instantiate(t->tmpl, &transform());
    // The position is local to the field but the rotation is in world space, the same mix the
    // snapshot serializer writes.
    go.transform().SetLocalPosition(localPosition);
    go.transform().SetRotation(rotation);
    Cube* cube = go.GetComponent<Cube>();
    if (!cube) {
        engine::Destroy(&go);
        return nullptr;
    }
    cube->levelController = levelController;
    cubes.emplace_back(cube);
    return cube;
}

void LevelField::CreateCubesFromLevelConfig() {
    if (!levelConfig) return;
    for (const CubeConfig& cfg : levelConfig->cubesOnLevel)
        CreateCube(cfg.Number, cfg.Position, cfg.Rotation);
}

// Replaces the board's cubes by those of a snapshot. The old ones go first, so an empty snapshot
// or a missing cube set leaves an empty board. Entries pass through CheckSnapshotCubes before
// anything is created from them.
void LevelField::LoadLevel(const LevelData& data) {
    // Counted down by index because RemoveCube erases from the list during the walk.
    for (std::size_t i = cubes.size(); i-- > 0;)
        if (Cube* c = cubes[i].Get()) RemoveCube(c);
    cubes.clear();
    if (!levelConfig || !levelConfig->cubeSet) return;
    for (const RestoredCube& r : CheckSnapshotCubes(data, cubeArea, *levelConfig->cubeSet)) {
        Cube* cube = CreateCube(r.number, r.position, r.rotation);
        if (!cube) continue;
        if (cube->rb) {
            cube->rb->SetVelocity(r.velocity);
            cube->rb->SetAngularVelocity(r.angularVelocity);
        }
        // Comes after the velocities because it is told to keep the speed, and the restored motion
        // has to be there to be kept.
        cube->FreezeCube(0.1f, true);
    }
}

// Swaps each cube for a new instance of the current set's template with the same number and pose.
// Speed and luck are not carried over. A number the set lacks loses its cube without a
// replacement.
void LevelField::ProcessCubesSkins() {
    const CubeSetConfig* set = levelConfig ? levelConfig->cubeSet : nullptr;
    if (!set) return;
    // Removal and registration wait until the loop is over, since either would invalidate its
    // iterators.
    std::vector<Cube*> old, fresh;
    for (auto& h : cubes) {
        Cube* c = h.Get();
        if (!c) continue;
        old.push_back(c);
        const CubeTemplate* t = set->GetCubeByNumber(c->number);
        const engine::Vector3 pos = c->transform().position();
        const engine::Quaternion rot = c->transform().rotation();
        c->clearing = true;
        // Hidden before the new cube appears in the same place, so the two do not collide.
        c->gameObject().SetActive(false);
        if (!t) continue;
        engine::GameObject& go = scene().Instantiate(t->tmpl, &transform());
        go.transform().SetPositionAndRotation(pos, rot);
        if (Cube* n = go.GetComponent<Cube>()) {
            n->levelController = levelController;
            fresh.push_back(n);
        }
    }
    for (Cube* c : old)
        RemoveCube(c);
    for (Cube* c : fresh)
        cubes.emplace_back(c);
}

void LevelField::SetBoard(const std::string& floorTexture, engine::Color floorColor,
                          engine::Color bordersColor) {
    if (_board) _board->SetBoard(floorTexture, floorColor, bordersColor);
}

// ---------------------------------------------------------------------------------------------
// Start animation

void LevelField::PlayStartAnimation(engine::Action callback) {
    engine::Log::Info("LP::PlayStartAnimation");
    // The stored callback also marks the animation as running: StopStartAnimation does nothing
    // when it is empty.
    _startCallback = callback;
    // Physics must be off, or gravity and contacts would work against the tweens that move the
    // cubes.
    ToggleCubePhysics(false, false);
    std::vector<Cube*>& live = _startScratch;  // kept: every level start fills it
    live.clear();
    for (auto& h : cubes)
        if (Cube* c = h.Get()) live.push_back(c);
    // A board without cubes has nothing to wait for.
    if (live.empty()) {
        OnLastCubeLanded();
        return;
    }
    float delay = 0;
    for (std::size_t i = 0; i < live.size(); ++i, delay += kDropStep) {
        engine::Transform& t = live[i]->transform();
        // The resting height has to be read before the lift, as the tween brings the cube back
        // down to it.
        const float y = t.position().y;
        engine::Vector3 p = t.position();
        p.y += kDropHeight;
        t.SetPosition(p);
        engine::Sequence fall = engine::Tweens::CreateSequence().SetTarget(t);
        fall.AppendInterval(delay);
        fall.Append(engine::Tweens::MoveY(t, y, kDropDuration).SetEase(engine::Ease::OutBounce));
        // Falls last equally long and start ever later, so the last cube in the list lands last
        // and it alone reports the end.
        if (i + 1 == live.size()) {
            // A handle instead of a bare pointer, because the tween may finish after the field is
            // gone.
            engine::Handle<LevelField> self(this);
            fall.OnComplete([self] {
                if (self) self->OnLastCubeLanded();
            });
        }
        // A separate sequence lets the sound play 0.5 into the fall. It shares the fall's target,
        // so killing the cube's tweens silences it too.
        engine::Sequence sound = engine::Tweens::CreateSequence().SetTarget(t);
        sound.AppendInterval(delay + kDropSoundDelay);
        sound.AppendCallback([] {
            if (GameController* gc = GameController::instance) {
                gc->services().haptics->Light();
                gc->events.playSound.Invoke("SOUND_CUBE_DROP");
            }
        });
    }
}

void LevelField::StopStartAnimation() {
    if (!_startCallback) return;
    // The callback is discarded, not run: a stopped animation does not report completion.
    _startCallback = {};
    for (auto& h : cubes)
        if (Cube* c = h.Get()) engine::Tweens::KillByTarget(c->transform());
}

void LevelField::OnLastCubeLanded() {
    ToggleCubePhysics(true, false);
    engine::Action cb = _startCallback;
    // Emptied before the call, so a callback that starts another animation does not have its new
    // callback wiped on return.
    _startCallback = {};
    if (cb) cb();
}

// ---------------------------------------------------------------------------------------------
// Queries

void LevelField::GetCubeNumbers(std::vector<int>& out) const {
    // Lists each number once in order of first appearance: active cubes 2, 8, 2, 4 give 2, 8, 4.
    out.clear();
    for (const auto& h : cubes) {
        const Cube* c = h.Get();
        if (!c || !c->gameObject().activeInHierarchy()) continue;
        if (std::find(out.begin(), out.end(), c->number) == out.end()) out.push_back(c->number);
    }
}

std::vector<int> LevelField::GetCubeNumbers() const {
    std::vector<int> out;
    GetCubeNumbers(out);
    return out;
}

Cube* LevelField::GetNearestCubeByNumber(engine::Vector3 pos, int number) const {
    Cube* best = nullptr;
    // Also the search limit: a match at this distance or beyond is not returned. Of two equally
    // near cubes the one earlier in the list wins.
    float bestDistance = kTargetFarAway;
    for (const auto& h : cubes) {
        Cube* c = h.Get();
        if (!c || !c->CanBeTarget() || c->number != number) continue;
        const float d = engine::Vector3::Distance(pos, c->transform().position());
        if (d < bestDistance) {
            bestDistance = d;
            best = c;
        }
    }
    return best;
}

engine::Vector3 LevelField::GetPointInCoinDropArea() const {
    if (!coinDropArea) return transform().position();
    const engine::Vector3 base = coinDropArea->transform().position() + coinDropArea->center;
    // Half the size to either side of the centre: a box 4 wide gives x offsets from -2 to 2.
    const engine::Vector3 h = coinDropArea->size * 0.5f;
    const float x = engine::Random::Range(-h.x, h.x);
    const float y = engine::Random::Range(-h.y, h.y);
    const float z = engine::Random::Range(-h.z, h.z);
    return base + engine::Vector3{x, y, z};
}

bool LevelField::IsThisCubeInBombNoticeZone(const Cube& cube) const {
    return cube.transform().position().z < kBombNoticeDepth;
}

engine::Vector3 LevelField::FiringPoint() const {
    // Normally halfway between the two points that limit sideways movement in ProcessInputMove;
    // the field's own position stands in when either is unset.
    if (!point1 || !point2) return transform().position();
    return (point1->position() + point2->position()) * 0.5f;
}

// ---------------------------------------------------------------------------------------------
// Zone clearing

void LevelField::ClearCubesInZone(engine::Vector3 pos, engine::Vector3 halfSize,
                                  engine::Quaternion orientation, bool onlyFlying) {
    // The hits sit in a member buffer, so a second zone query started inside this loop would
    // overwrite those not yet visited.
    const int n = engine::Physics::OverlapBox(pos, halfSize, orientation, _buffer);
    for (int i = 0; i < n; ++i) {
        engine::Collider* col = _buffer[static_cast<std::size_t>(i)];
        if (!col) continue;
        Cube* cube = col->gameObject().GetComponent<Cube>();
        if (!cube) continue;
        if (!onlyFlying || cube->flying) RemoveCube(cube);
    }
}

void LevelField::ClearCubesInFireZone() {
    const engine::Quaternion q =
        deathArea ? deathArea->transform().rotation() : transform().rotation();
    // These are half sizes, so the box is 5 by 1 by 0.8. Restricting it to flying cubes spares
    // resting ones and a cube waiting in hand, which is marked moving instead.
    ClearCubesInZone(FiringPoint(), {2.5f, 0.5f, 0.4f}, q, true);
}

void LevelField::ClearCubesInDeathZone() {
    if (!deathArea) return;
    engine::Transform& t = deathArea->transform();
    // The area stores its full size while the query takes half sizes. Here resting cubes are
    // removed as well as flying ones.
    ClearCubesInZone(t.position() + deathArea->center, deathArea->size * 0.5f, t.rotation(), false);
}

}  // namespace game
