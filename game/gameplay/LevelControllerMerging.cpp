/*
 * Carries out what happens when cubes merge, boosters go off or coins are collected: score, sound,
 * effects and replacement cubes. A merge and a joker hit both double a number, clear the cubes
 * used up and throw the result back into play through AddJumpingCubeByNumber. Dynamite clears the
 * cubes around it without replacing them, and an ad cube turns into coins through CreateCoins and
 * CreateCoin. New cubes and coins are registered with the LevelField, whose periodic sweep later
 * destroys the cubes marked as clearing. Dynamite and joker end with RefillHandIfCleared, which
 * must follow their clearing because it looks for that mark.
 */
#include <array>
#include <string>

#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tween.h"
#include "game/gameplay/Coin.h"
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
constexpr float kHopUp = 400;
constexpr float kLuckyPull = 30;
constexpr float kPopDelay = 0.3f;
constexpr float kPopScale = 1.35f;
constexpr float kPopDuration = 0.2f;
constexpr float kBlastRadius = 0.57f;
constexpr int kAdCubeScore = 100;
constexpr int kAdCubeCoins = 5;
constexpr int kCoinScore = 10;
constexpr float kCoinCastRadius = 0.4f;
constexpr float kCoinCastDistance = 10;

// The pooled effect index of a cube number: 2 is 0, 262144 is 17.
int EffectIndex(int number) {
    int i = 0;
    // For 16 the values 2, 4 and 8 are too small, so i stops at 3. A number between powers rounds
    // up, 5 giving 2, and anything of 2 or less gives 0. The cap at 17 keeps the result inside the
    // 18-entry name tables.
    while ((2 << i) < number && i < 17)
        ++i;
    return i;
}

// Made with the program, not at a booster's first blast.
const std::string kExplosion = "SOUND_BOMB_EXPLOSION";
const std::string kHeart = "SOUND_HEART_EXPLOSION";

// Scratch names for the effect pools, made once so a merge does not build strings.
const std::string& PoolName(const char* prefix, int index) {
    static std::array<std::string, 18> blast, confetti;
    // The first letter alone picks the table: 'b' means blast and any other letter confetti, so a
    // further prefix would need a table of its own. The index must be 0 to 17, as EffectIndex
    // returns.
    auto& names = prefix[0] == 'b' ? blast : confetti;
    std::string& n = names[static_cast<std::size_t>(index)];
    if (n.empty()) n = std::string(prefix) + std::to_string(index);
    return n;
}

// "SOUND_CUBE_MERGE" and the number of the merging cubes, all made at the first merge, so that
// reaching a new number later makes no string.
const std::string& MergeSound(int number) {
    static const std::array<std::string, 18> ids = [] {
        std::array<std::string, 18> made;
        for (std::size_t i = 0; i < made.size(); ++i)
            made[i] = "SOUND_CUBE_MERGE" + std::to_string(2 << i);
        return made;
    }();
    static std::string other;
    const int i = EffectIndex(number);
    // Catches numbers outside the table: 6 maps to slot 2, which stands for 8, so its name is
    // built in the shared string. That reference holds its text only until the next such call.
    if ((2 << i) != number) return other = "SOUND_CUBE_MERGE" + std::to_string(number);
    return ids[static_cast<std::size_t>(i)];
}
}  // namespace

engine::GameObject* LevelController::SpawnEffect(const engine::Template* tmpl,
                                                 engine::Vector3 position) {
    // A missing template is accepted, so callers can pass an unset config entry and simply get no
    // effect. Otherwise the pool is tried first and a new object is made when it returns none.
    if (!tmpl) return nullptr;
    if (engine::GameObject* pooled =
            Services().effects->SpawnEffect(*tmpl, position, BoardTransform()))
        return pooled;
    engine::GameObject& fx = scene().Instantiate(*tmpl, BoardTransform());
    fx.transform().SetPosition(position);
    return &fx;
}

// Replaces two cubes by one of double the number, halfway between them. Only cube1's number is
// read, so callers must pass cubes of equal number. Two 8s score 16, play the sound for 8 and
// leave a 16.
void LevelController::CollapseCubes(Cube* cube1, Cube* cube2) {
    if (_run.failed || !cube1 || !cube2) return;
    if (!cube1->gameObject().activeInHierarchy() || !cube2->gameObject().activeInHierarchy())
        return;
    BoardChanged();
    const int n = cube1->number;
    const engine::Vector3 mid =
        (cube1->transform().position() + cube2->transform().position()) * 0.5f;
    Services().haptics->Heavy();
    // Doubled in 64 bits: two 2^30 cubes cannot exist, but a corrupt snapshot must not overflow.
    const long long doubled = 2LL * n;
    const int gain = doubled > INT32_MAX ? INT32_MAX : static_cast<int>(doubled);
    AddScore(gain);
    RaiseScoreFly(gain, mid);
    RaiseSound(MergeSound(n));
    // Past kMaxCubeNumber the pair still scores and disappears, but no cube takes its place. One
    // lucky parent is enough to make the new cube lucky.
    if (gain <= kMaxCubeNumber) AddJumpingCubeByNumber(gain, mid, cube1->isLucky || cube2->isLucky);
    _game.events.cubeCollapsed.Invoke(gain);
    // Both leave play before the callback returns: no third cube merges with either.
    cube1->Clear();
    cube2->Clear();
}

// Creates a cube at a world position, throws it upward with a random spin and registers it with
// the field. Returns null when the number has no template, the board has no field or the template
// has no Cube; score and events are left to the caller.
Cube* LevelController::AddJumpingCubeByNumber(int number, engine::Vector3 position, bool isLucky) {
    LevelField* field = _board.field.Get();
    const CubeTemplate* t = _board.config && _board.config->cubeSet
                                ? _board.config->cubeSet->GetCubeByNumber(number)
                                : nullptr;
    if (!t || !field) {
        engine::Log::Error("AddCube can't find cube by number " + std::to_string(number));
        return nullptr;
    }
    engine::GameObject& go = scene().Instantiate(t->tmpl, &field->transform());
    Cube* c = go.GetComponent<Cube>();
    if (!c) {
        engine::Destroy(&go);
        return nullptr;
    }
    c->isLucky = isLucky;
    c->levelController = this;
    c->StartInvulnerability();
    go.transform().SetPosition(position);

    if (c->rb) {
        const float m = c->rb->mass();
        const float a = engine::Random::Range(-30.f, 30.f);
        const float b = engine::Random::Range(60.f, 120.f);
        const engine::Vector3 torque{engine::Random::Range(-30.f, 30.f),
                                     engine::Random::Range(-30.f, 30.f),
                                     engine::Random::Range(-30.f, 30.f)};
        // Scaled by mass so that the hop is alike for light and heavy cubes. The sideways part
        // goes either way, while the z part is always positive.
        engine::Vector3 force{a * m, kHopUp * m, b * m};
        if (isLucky) {
            // A lucky cube leaps toward the nearest cube it could merge with. A target 2 to the
            // right and 3 further along z gives a pull of 60 in x and 90 in z. The new cube joins
            // the field's list only after this search, so it does not find itself.
            Cube* target = field->GetNearestCubeByNumber(position, number);
            if (target && target != c) {
                const engine::Vector3 tp = target->transform().position();
                force = {(tp.x - position.x) * kLuckyPull, kHopUp,
                         (tp.z - position.z) * kLuckyPull};
            }
        }
        c->rb->AddForce(force, engine::ForceMode::Force);
        c->rb->AddTorque(torque, engine::ForceMode::Force);
    }
    field->AddCube(c);

    const int index = EffectIndex(number);
    if (c->createEffect1)
        Services().effects->SpawnCubeEffect(PoolName("blast_", index), go.transform());
    if (c->createEffect2)
        Services().effects->SpawnCubeEffect(PoolName("confetti_", index), go.transform());

    if (!field->IsThisCubeInBombNoticeZone(*c) && !c->clearing) {
        engine::Transform& tr = go.transform();
        // The scale is read before the tween so the cube can return to it. The pop waits 0.3,
        // swells for 0.2 and shrinks for 0.2. kPopScale is an absolute size, not a factor: a cube
        // of scale 1.2 grows to 1.35.
        const float back = tr.localScale().x;
        engine::Sequence pop = engine::Tweens::CreateSequence().SetTarget(tr);
        pop.AppendInterval(kPopDelay);
        pop.Append(engine::Tweens::Scale(tr, {kPopScale, kPopScale, kPopScale}, kPopDuration)
                       .SetEase(engine::Ease::InCirc));
        pop.Append(engine::Tweens::Scale(tr, {back, back, back}, kPopDuration)
                       .SetEase(engine::Ease::InCirc));
        c->scaleSequence = pop;
    }
    return c;
}

void LevelController::CreateDynamiteExplosion(Dynamite* dynamite) {
    if (_run.failed || _run.completed || !dynamite) return;
    BoardChanged();
    const engine::Vector3 pos = dynamite->transform().position();
    SpawnEffect(_game.config ? _game.config->dynamiteExplosion : nullptr,
                pos + engine::Vector3{0, 0.5f, 0});
    RaiseSound(kExplosion);
    // The buffer size bounds the blast: at most kQueryBufferSize colliders are considered.
    std::array<engine::Collider*, LevelField::kQueryBufferSize> found{};
    const int n =
        engine::Physics::OverlapSphere(pos + engine::Vector3{0, 0.2f, 0}, kBlastRadius, found);
    for (int i = 0; i < n; ++i) {
        engine::Collider* col = found[static_cast<std::size_t>(i)];
        if (!col) continue;
        engine::GameObject& go = col->gameObject();
        Cube* c = go.GetComponent<Cube>();
        // The clearing test keeps a cube already on its way out from scoring again. The dynamite
        // is excluded here and cleared after the loop, so its own number adds no score.
        if (!go.CompareTag("cube") || !go.activeInHierarchy() || !c || c == dynamite || c->clearing)
            continue;
        AddScore(c->number);
        RaiseScoreFly(c->number, c->transform().position());
        c->Clear();
    }
    Services().haptics->Heavy();
    _game.events.shakeCamera.Invoke();
    dynamite->Clear();
    RefillHandIfCleared();
}

// A blast or a joker may take the cube waiting in hand; nothing else would bring the next one,
// and the player would be left with nothing to fire.
void LevelController::RefillHandIfCleared() {
    Cube* c = _hand.cube.Get();
    // After a shot FireCube has already queued the next cube, so a fired hand needs no refill.
    if (!c || !c->clearing || _hand.fired) return;
    DisableAiming();
    _hand.cube.Reset();
    _hand.go.Reset();
    // During a lockout nothing is queued, because EnableFiring will deal the next cube itself.
    if (TimeUtils::instance && !_hand.fireDisabled) {
        const engine::Action next = engine::Action::Bind(this, &LevelController::CreateNextCube);
        TimeUtils::instance->StopCallLater(next);
        TimeUtils::instance->CallLater(next, kNextCubeDelay);
    }
}

void LevelController::CreateJokerEffect(Joker* joker, Cube* targetCube) {
    if (_run.failed || _run.completed || !joker) return;
    BoardChanged();
    SpawnEffect(_game.config ? _game.config->jokerEffect : nullptr, joker->transform().position());
    RaiseSound(kHeart);
    // The joker acts as an equal of the cube it hit: a 32 scores 64 and hops away as a 64. Without
    // a target, or with one already clearing, the joker is spent on the effect and sound alone.
    if (targetCube && !targetCube->clearing) {
        const long long doubled = 2LL * targetCube->number;
        const int m = doubled > INT32_MAX ? INT32_MAX : static_cast<int>(doubled);
        const engine::Vector3 tp = targetCube->transform().position();
        AddScore(m);
        RaiseScoreFly(m, tp);
        // Read before Clear, like the number and position, so the new cube does not depend on what
        // Clear leaves behind.
        const bool lucky = targetCube->isLucky;
        targetCube->Clear();
        if (m <= kMaxCubeNumber) AddJumpingCubeByNumber(m, tp, lucky);
        _game.events.cubeCollapsed.Invoke(m);
    }
    joker->Clear();
    RefillHandIfCleared();
}

void LevelController::CreateAdEffect(AdCube* adCube) {
    if (!adCube) return;
    BoardChanged();
    const engine::Vector3 pos = adCube->transform().position();
    SpawnEffect(_game.config ? _game.config->adCubeEffect : nullptr, pos);
    AddScore(kAdCubeScore);
    RaiseScoreFly(kAdCubeScore, pos);
    Services().ads->ShowVideo(false, GameController::PL_INTER_COIN, nullptr, false);
    CreateCoins(kAdCubeCoins, pos);
    adCube->Clear();
}

void LevelController::CreateCoins(int count, engine::Vector3 start) {
    LevelField* field = _board.field.Get();
    if (!field) return;
    // Follows the level's own up axis, so the cast still points at the floor when the level is
    // tilted.
    const engine::Vector3 down = -transform().up();
    for (int i = 0; i < count; ++i) {
        const engine::Vector3 from = field->GetPointInCoinDropArea();
        engine::RaycastHit hit;
        // The count is an upper bound: a cast that meets nothing within 10 units yields no coin. A
        // hit becomes the landing point, raised by 0.2.
        if (engine::Physics::SphereCast(from, kCoinCastRadius, down, hit, kCoinCastDistance))
            CreateCoin(start, hit.point + engine::Vector3{0, 0.2f, 0});
    }
}

void LevelController::CreateCoin(engine::Vector3 start, engine::Vector3 end) {
    LevelField* field = _board.field.Get();
    if (!field || !_game.config || !_game.config->coin) return;
    engine::GameObject& go = scene().Instantiate(*_game.config->coin, &field->transform());
    Coin* coin = go.GetComponent<Coin>();
    if (!coin) {
        engine::Destroy(&go);
        return;
    }
    // Registered before the jump, so clearing the field also catches coins still in the air.
    field->AddCoin(coin);
    go.transform().SetPosition(start);
    coin->Jump(end);
}

void LevelController::ClearCoin(Coin* coin) {
    // A destroyed object lingers until its queued destruction, and this test turns away a second
    // pickup in that time, which would score another 10.
    if (!coin || coin->gameObject().IsDestroyQueued()) return;
    const engine::Vector3 pos = coin->transform().position();
    SpawnEffect(_game.config ? _game.config->coinEffect : nullptr, pos);
    coin->Clear();
    AddScore(kCoinScore);
    RaiseScoreFly(kCoinScore, pos);
    if (LevelField* field = _board.field.Get())
        field->ClearCoin(coin);
    else
        engine::Destroy(&coin->gameObject());
}

}  // namespace game
