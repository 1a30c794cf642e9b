#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Core.h"
#include "engine/math/Math.h"
#include "engine/render/Render.h"

namespace game {

// One paint decal.
struct ParticleData {
    engine::Vector3 position;
    engine::Vector3 rotation;  // Euler degrees
    float size = 0;
    engine::Color color{0, 0, 0, 0};
};

// The paint splats explosions leave on surfaces: a ring of decals shown through the decal
// particle system on the same object. When the ring wraps, the next decal takes slot 0 and
// only the slots below the new index stay shown.
class SplatterParticlesPool : public engine::Component {
public:
    int maxParticles = 1500;
    int particleIndex = 0;
    float particleSizeMin = 1.0f;
    float particleSizeMax = 1.5f;
    std::vector<ParticleData> particleData;
    std::vector<engine::Particle> particles;
    engine::ParticleSystem* decalParticleSystem = nullptr;

    void AddParticle(const engine::ParticleCollisionEvent& collisionEvent, engine::Color col);
    void AddParticle(engine::Vector3 pos, engine::Vector3 rot, engine::Color col);
    void Clear();

    // Euler angles (degrees) of the rotation whose forward is `direction`.
    static engine::Vector3 LookEuler(engine::Vector3 direction);

protected:
    void Awake() override;

private:
    void Store(engine::Vector3 pos, engine::Vector3 rot, engine::Color col);
    void Redraw();
    float RandomRange(float a, float b);

    // Decals draw from their own generator, so effects never shift the game's sequence.
    uint32_t _rng = 0x2545F491u;
};

}  // namespace game
