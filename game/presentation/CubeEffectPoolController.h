#pragma once

#include "engine/core/Core.h"
#include "engine/pool/Pool.h"

namespace game {

// On every pooled effect: follows the cube it belongs to (merge effects) and goes back to the
// pool that spawned it once its particles have stopped. One whose pool has gone is left where
// it is; one made without a pool (a copy of the template) is destroyed.
class CubeEffectPoolController : public engine::Component, public engine::IPoolListener {
public:
    // The pool that spawned this effect.
    engine::Handle<engine::ObjectPool> pool;
    // The object followed; may be empty or destroyed, then the effect stays where it is.
    engine::Handle<engine::Transform> target;

    void OnSpawned(engine::ObjectPool& spawnedBy) override {
        // An effect riding on another pooled tree (the victory effect on a board) hears that
        // tree's spawns too; it belongs only to the pool that spawned it.
        if (!spawnedBy.IsSpawned(gameObject())) return;
        pool = &spawnedBy;
        _pooled = true;
    }

    // Called by the effect's particle system when its particles have stopped.
    void OnParticleSystemStopped();

protected:
    void Update() override;

private:
    bool _pooled = false;  // a pool spawned it (that pool may be gone since)
};

}  // namespace game
