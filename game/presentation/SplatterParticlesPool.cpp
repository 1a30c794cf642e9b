/*
 * Keeps paint decals in a fixed array used as a ring and shows them through a particle system.
 * Awake sizes the arrays; each new decal then goes into the slot at particleIndex, and Redraw
 * copies the slots into engine particles and hands over the first particleIndex of them.
 */
#include "game/presentation/SplatterParticlesPool.h"

#include <cmath>

#include "engine/core/Core.h"
#include "engine/math/Math.h"

namespace game {

namespace {
// Snaps a channel to the nearest of the 256 steps of 8-bit colour: 0.5 becomes 128/255, about
// 0.502.
float To8Bit(float c) {
    return std::round(engine::Mathf::Clamp01(c) * 255.f) / 255.f;
}
}  // namespace

void SplatterParticlesPool::Awake() {
    if (maxParticles < 1) maxParticles = 1;
    particleData.assign(static_cast<std::size_t>(maxParticles), ParticleData{});
    particles.assign(static_cast<std::size_t>(maxParticles), engine::Particle{});
    decalParticleSystem = GetComponent<engine::ParticleSystem>();
    // Takes the decal system's room now, not a step at a time as paint lands.
    if (decalParticleSystem) decalParticleSystem->SetParticles(particles.data(), 0);
}

// Pitch comes from the height of the unit direction and yaw from its x and z: (1, 0, 0) gives a
// yaw of 90, straight up a pitch of -90. The clamp keeps rounding from pushing asin out of its
// range, and a direction of almost no length gives no rotation.
engine::Vector3 SplatterParticlesPool::LookEuler(engine::Vector3 d) {
    const float len = d.Magnitude();
    if (len < 1e-6f) return {};
    d = d / len;
    const float x = std::asin(engine::Mathf::Clamp(-d.y, -1, 1)) * engine::Mathf::Rad2Deg;
    const float y = std::atan2(d.x, d.z) * engine::Mathf::Rad2Deg;
    return {x, y, 0};
}

// A xorshift step; the state must never be zero, or it would stay zero. The upper 24 bits fit a
// float exactly and give a fraction from 0 to just under 1.
float SplatterParticlesPool::RandomRange(float a, float b) {
    _rng ^= _rng << 13;
    _rng ^= _rng >> 17;
    _rng ^= _rng << 5;
    return a + (b - a) * static_cast<float>(_rng >> 8) / static_cast<float>(1u << 24);
}

void SplatterParticlesPool::Store(engine::Vector3 pos, engine::Vector3 rot, engine::Color col) {
    if (particleData.empty()) return;  // not awake yet
    // The wrap waits for the next decal instead of following the increment. After decal 1500 of
    // 1500 the index is 1500, so Redraw still shows the full ring.
    if (particleIndex >= static_cast<int>(particleData.size()) || particleIndex < 0)
        particleIndex = 0;
    ParticleData& d = particleData[static_cast<std::size_t>(particleIndex)];
    d.position = pos;
    d.rotation = rot;
    d.color = col;
    d.size = RandomRange(particleSizeMin, particleSizeMax);
    ++particleIndex;
}

void SplatterParticlesPool::AddParticle(const engine::ParticleCollisionEvent& e,
                                        engine::Color col) {
    engine::Vector3 rot = LookEuler(e.normal);
    rot.z = std::floor(RandomRange(0, 360));  // a whole number of degrees, 0 to 359
    if (rot.z >= 360) rot.z = 359;
    Store(e.intersection, rot, col);
    Redraw();
}

void SplatterParticlesPool::AddParticle(engine::Vector3 pos, engine::Vector3 rot,
                                        engine::Color col) {
    Store(pos, rot, col);
    Redraw();
}

void SplatterParticlesPool::Clear() {
    // The old decals stay in the array, but a count of 0 hides them until new ones overwrite their
    // slots.
    particleIndex = 0;
    Redraw();
}

void SplatterParticlesPool::Redraw() {
    for (std::size_t i = 0; i < particleData.size() && i < particles.size(); ++i) {
        const ParticleData& d = particleData[i];
        engine::Particle& p = particles[i];
        p.position = d.position;
        p.rotation3D = d.rotation;
        p.startColor = {To8Bit(d.color.r), To8Bit(d.color.g), To8Bit(d.color.b), To8Bit(d.color.a)};
        p.startSize = d.size;
        p.velocity = {};
        p.startLifetime = p.remainingLifetime = 1;
    }
    if (decalParticleSystem) decalParticleSystem->SetParticles(particles.data(), particleIndex);
}

}  // namespace game
