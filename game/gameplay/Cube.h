#pragma once

#include "engine/core/Core.h"
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"

namespace engine {
class Rigidbody;
}

namespace game {

class LevelController;
class CubeLabels;
class Trail;

// A numbered cube on the board: a rigid body that decides on its own physics callbacks when
// it merges, ends the run or collects a coin; the level controller carries the consequences.
class Cube : public engine::Component {
public:
    int number = 2;
    bool createEffect1 = false;  // a merge that makes this number gets the blast effect
    bool createEffect2 = false;  // ... and the confetti
    bool moving = false;         // in hand at the firing line
    bool flying = false;         // fired and has touched nothing since
    bool clearing = false;       // out of play, waiting for the board's sweep
    bool justCreated = false;    // made by a merge less than 0.3 s ago
    bool justFired = false;      // fired less than 0.5 s ago
    bool shuffling = false;
    bool isLucky = false;
    engine::Vector3 savedSpeed, savedAngularSpeed;
    engine::Vector3 defaultScale;
    engine::Handle<engine::Rigidbody> rb;
    engine::Handle<CubeLabels> texts;
    engine::Handle<Trail> trail;
    LevelController* levelController = nullptr;
    engine::Sequence scaleSequence;  // the pop of a cube made by a merge

    static constexpr float kInvulnerability = 0.3f;
    static constexpr float kJustFiredWindow = 0.5f;

    engine::Vector3 Velocity() const;
    engine::Vector3 AngularVelocity() const;
    bool IsFrozen() const { return _frozen; }

    void OnFire();
    void StartInvulnerability();
    void FreezeCube(float duration, bool saveSpeed);
    void UnfreezeCube();
    void StartShuffling(float timeout);
    bool CanBeTarget() const { return !flying && !clearing && !moving && !shuffling; }
    virtual void Clear();

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The first hit after a shot for the special cubes: gravity on, flying off, pulse, trail.
    void TakeFirstHit();
    void SetTrailVisible(bool visible);

    bool _recordDefaultScale = true;

private:
    void EndInvulnerability();
    void EndJustFired();
    void EndShuffling();
    void LateMergeCheck();
    void LoseCheck(engine::Collider& other);

    bool _frozen = false;
    bool _saveSpeed = false;
};

// The bomb booster's cube: clears the cubes round the spot of its first hit.
class Dynamite : public Cube {
public:
    void OnCollisionEnter(const engine::Collision& collision) override;
};

// The heart booster's cube: doubles the cube it hits first.
class Joker : public Cube {
public:
    void OnCollisionEnter(const engine::Collision& collision) override;
};

// A cube that plays an interstitial and scatters coins where it first hits.
class AdCube : public Cube {
public:
    AdCube() { _recordDefaultScale = false; }
    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
