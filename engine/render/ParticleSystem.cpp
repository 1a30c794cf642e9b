/*
 * Runs particle effects on the CPU and records the points of trails. Play resets the clock and the
 * burst cursor; each Simulate step then spawns from bursts and rate, ages, moves and collides the
 * particles, closes the gaps left by dead ones, and raises its signals last. The hits of a step
 * stay in _events for GetCollisionEvents until the next step that runs. Both components join a
 * shared list when enabled and leave it when disabled or destroyed.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/detail/Registry.h"

namespace engine {

namespace {
// Built on the first call, so it can be set even during static initialisation. It stays empty
// until then, which turns collision off for systems without their own query.
ParticleCollisionQuery& DefaultQuery() {
    static ParticleCollisionQuery query;
    return query;
}
// Effects draw from their own generator so that they never shift the game's random sequence.
uint32_t g_nextSeed = 0x9e3779b9u;
constexpr float kGravity = 9.81f;
}  // namespace

void ParticleSystem::SetDefaultCollisionQuery(ParticleCollisionQuery query) {
    DefaultQuery() = std::move(query);
}

ParticleSystem::~ParticleSystem() {
    detail::Leave(detail::Lists().particles, this);
}

void ParticleSystem::Awake() {
    _rng = g_nextSeed;
    g_nextSeed = g_nextSeed * 1664525u + 1013904223u;
    // The xorshift in RandomRange would return zero for ever from a zero state.
    if (_rng == 0) _rng = 1;
    // Effects are made while the scene loads and played later: take their room now.
    ReserveRoom();
    if (main.playOnAwake) Play();
}

void ParticleSystem::ReserveRoom() {
    // Only the reservation stops at 4096; a larger maxParticles still holds, and the vectors grow
    // when needed.
    const auto room = static_cast<std::size_t>(std::clamp(main.maxParticles, 0, 4096));
    _particles.reserve(room);
    if (!collision.enabled) return;
    // At most one event and one object hit per live particle and step.
    _events.reserve(room);
    _hitObjects.reserve(room);
    _hitHandles.reserve(room);
}

void ParticleSystem::OnEnable() {
    detail::Join(detail::Lists().particles, this);
}
void ParticleSystem::OnDisable() {
    detail::Leave(detail::Lists().particles, this);
}
void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

float ParticleSystem::RandomRange(float a, float b) {
    _rng ^= _rng << 13;
    _rng ^= _rng >> 17;
    _rng ^= _rng << 5;
    // The top 24 bits fit a float exactly, so u runs from 0 to just under 1.
    const float u = static_cast<float>(_rng >> 8) / static_cast<float>(1u << 24);
    return a + (b - a) * u;
}

Vector3 ParticleSystem::RandomDirection() {
    // Equal slices of a sphere's height have equal area, so a uniform z with a uniform angle
    // spreads directions evenly.
    const float z = RandomRange(-1, 1);
    const float phi = RandomRange(0, 2 * Mathf::PI);
    const float r = std::sqrt(std::max(0.f, 1 - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
}

void ParticleSystem::Play() {
    if (!_rng) _rng = 1;
    // Bursts are authored in order; a sort would take a scratch buffer at every play.
    const auto earlier = [](const ParticleBurst& a, const ParticleBurst& b) {
        return a.time < b.time;
    };
    if (!std::is_sorted(emission.bursts.begin(), emission.bursts.end(), earlier))
        std::stable_sort(emission.bursts.begin(), emission.bursts.end(), earlier);
    // A pooled effect plays again and again: room for all its particles once.
    ReserveRoom();
    // Particles left from an earlier play live on; only the clock, the emission fraction and the
    // burst cursor start again.
    _time = 0;
    _emitAccumulator = 0;
    _nextBurst = 0;
    _playing = _emitting = true;
}

void ParticleSystem::Stop(ParticleStop behaviour) {
    // _playing stays set, so the remaining particles live out their time and onStopped comes from
    // a later Simulate step, even after a clear.
    _emitting = false;
    if (behaviour == ParticleStop::StopEmittingAndClear) _particles.clear();
}

void ParticleSystem::Clear() {
    _particles.clear();
}

void ParticleSystem::SetParticles(const Particle* records, int count) {
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow. Null records give an empty list.
    count = std::clamp(count, 0, std::max(main.maxParticles, 0));
    ReserveRoom();
    _particles.assign(records, records + (records ? count : 0));
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        Spawn();
}

void ParticleSystem::Spawn() {
    // A full system drops the new particle without drawing any random numbers.
    if (static_cast<int>(_particles.size()) >= main.maxParticles) return;
    const Transform& t = transform();
    Vector3 dir, offset;
    switch (shape.shape) {
        case ParticleShape::Sphere:
            dir = RandomDirection();
            // The distance is uniform along the radius, so particles start denser near the centre.
            offset = dir * (shape.radius * RandomRange(0, 1));
            break;
        case ParticleShape::Hemisphere:
            dir = RandomDirection();
            dir.y = std::fabs(dir.y);
            offset = dir * (shape.radius * RandomRange(0, 1));
            break;
        case ParticleShape::Cone: {
            const float cosA = std::cos(std::clamp(shape.angle, 0.f, 90.f) * Mathf::Deg2Rad);
            // A uniform cosine between cosA and 1 spreads directions evenly over the cap of the
            // cone.
            const float cosT = 1 - RandomRange(0, 1) * (1 - cosA);
            const float sinT = std::sqrt(std::max(0.f, 1 - cosT * cosT));
            const float phi = RandomRange(0, 2 * Mathf::PI);
            dir = {sinT * std::cos(phi), sinT * std::sin(phi), cosT};
            // The square root spreads starts evenly over the disc: a draw of 0.25 lands at half
            // the radius. Sharing phi with the direction makes each particle lean towards the side
            // it starts on.
            const float r = shape.radius * std::sqrt(RandomRange(0, 1));
            offset = {r * std::cos(phi), r * std::sin(phi), 0};
            break;
        }
    }
    const Quaternion rot = t.rotation();
    Particle p;
    // Only the object's position and rotation are applied here, not its scale.
    p.position = t.position() + rot * offset;
    p.velocity = rot * dir * RandomRange(main.startSpeedMin, main.startSpeedMax);
    p.startSize = RandomRange(main.startSizeMin, main.startSizeMax);
    p.startColor = Color::Lerp(main.startColor, main.startColor2, RandomRange(0, 1));
    p.startLifetime = std::max(RandomRange(main.startLifetimeMin, main.startLifetimeMax), 1e-3f);
    p.remainingLifetime = p.startLifetime;
    p.rotation3D = {0, 0, RandomRange(0, 360)};
    _particles.push_back(p);
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
    if (colorOverLifetime.keys.empty()) return p.startColor;
    // Age runs from 0 at birth to 1 at death: 0.5 s left of 2 s gives 0.75.
    const float age = p.startLifetime > 0 ? 1 - p.remainingLifetime / p.startLifetime : 0;
    const Color m = colorOverLifetime.Evaluate(age);
    return {p.startColor.r * m.r, p.startColor.g * m.g, p.startColor.b * m.b, p.startColor.a * m.a};
}

float ParticleSystem::CurrentSize(const Particle& p) const {
    if (!sizeOverLifetime.enabled) return p.startSize;
    const float age = p.startLifetime > 0 ? 1 - p.remainingLifetime / p.startLifetime : 0;
    return p.startSize * Mathf::LerpUnclamped(sizeOverLifetime.start, sizeOverLifetime.end,
                                              std::clamp(age, 0.f, 1.f));
}

void ParticleSystem::Simulate(float dt) {
    // A step of zero length, as in a paused frame, also keeps the last step's events.
    if (!_playing || dt <= 0) return;

    if (_emitting) {
        _time += dt;
        // One long step may pass several bursts; the cursor fires each of them once per cycle,
        // which needs the order made in Play.
        while (_nextBurst < emission.bursts.size() && emission.bursts[_nextBurst].time <= _time)
            Emit(emission.bursts[_nextBurst++].count);
        // The fraction carries over: a rate of 50 at 0.016 s adds 0.8, so the first step emits
        // nothing, and the second reaches 1.6, emits one and keeps 0.6.
        _emitAccumulator += emission.rateOverTime * dt;
        const int whole = static_cast<int>(_emitAccumulator);
        _emitAccumulator -= static_cast<float>(whole);
        Emit(whole);
        if (_time >= main.duration) {
            if (main.loop && main.duration > 0) {
                // Keeps the overshoot, so cycles do not drift: 1.02 s of a 1 s cycle becomes 0.02.
                // A burst at time 0 then fires in the next step.
                _time = std::fmod(_time, main.duration);
                _nextBurst = 0;
            } else {
                _emitting = false;
            }
        }
    }

    const ParticleCollisionQuery& query = collisionQuery ? collisionQuery : DefaultQuery();
    const bool collide = collision.enabled && query;
    _events.clear();
    _hitObjects.clear();
    // Survivors move down over the dead in place and keep their order; alive never passes i, so no
    // unread particle is overwritten. Particles spawned in this step are aged and moved by the
    // full dt too.
    std::size_t alive = 0;
    for (std::size_t i = 0; i < _particles.size(); ++i) {
        Particle p = _particles[i];
        p.remainingLifetime -= dt;
        if (p.remainingLifetime <= 0) continue;
        // Velocity changes before position, so the move already includes this step's gravity.
        p.velocity.y -= kGravity * main.gravityModifier * dt;
        Vector3 next = p.position + p.velocity * dt;
        ParticleHit hit;
        const float radius = std::max(CurrentSize(p) * collision.radiusScale, 1e-3f);
        if (collide && query(p.position, next, radius, hit)) {
            ParticleCollisionEvent e;
            e.intersection = hit.point;
            e.normal = hit.normal.Normalized();
            e.velocity = p.velocity;
            e.colliderObject = hit.object;
            _events.push_back(e);
            if (hit.object &&
                std::find(_hitObjects.begin(), _hitObjects.end(), hit.object) == _hitObjects.end())
                _hitObjects.push_back(hit.object);
            // Reflect: the normal part bounces, the whole speed is damped.
            const float vn = Vector3::Dot(p.velocity, e.normal);
            Vector3 v = p.velocity - e.normal * vn;
            // With bounce 0.3 and dampen 0.2, a normal speed of -10 becomes 3 and then 2.4. A
            // particle already moving away from the surface gets its normal part back unchanged.
            if (vn < 0)
                v = v - e.normal * (vn * collision.bounce);
            else
                v = v + e.normal * vn;
            p.velocity = v * (1 - collision.dampen);
            // The particle ends the step one radius off the hit point; the rest of its travel is
            // given up.
            next = hit.point + e.normal * radius;
            p.remainingLifetime -= collision.lifetimeLoss * p.startLifetime;
            // A particle that dies of the hit is dropped, but its event stays recorded.
            if (p.remainingLifetime <= 0) continue;
        }
        p.position = next;
        _particles[alive++] = p;
    }
    _particles.resize(alive);

    if (collision.sendCollisionMessages && !_hitObjects.empty()) {
        // Listeners may destroy things; hold handles while they run.
        _hitHandles.assign(_hitObjects.begin(), _hitObjects.end());
        for (const auto& h : _hitHandles)
            if (GameObject* go = h.Get()) onParticleCollision.Invoke(*this, *go);
    }

    if (!_emitting && _particles.empty()) {
        // Cleared before the signal, so a listener may call Play and the system stays playing.
        _playing = false;
        onStopped.Invoke(*this);
    }
}

int ParticleSystem::GetCollisionEvents(const GameObject* other,
                                       std::vector<ParticleCollisionEvent>& out) const {
    out.clear();
    for (const auto& e : _events)
        if (e.colliderObject.Get() == other) out.push_back(e);
    return static_cast<int>(out.size());
}

TrailRenderer::~TrailRenderer() {
    detail::Leave(detail::Lists().trails, this);
}
void TrailRenderer::OnEnable() {
    detail::Join(detail::Lists().trails, this);
}
void TrailRenderer::OnDisable() {
    detail::Leave(detail::Lists().trails, this);
    // Without this, a trail enabled again elsewhere could start from its old points.
    _points.clear();
}

void TrailRenderer::LateUpdate() {
    const float now = Time::time();
    std::size_t keep = 0;
    for (const Point& p : _points)
        if (now - p.born < time) _points[keep++] = p;
    _points.resize(keep);
    // Comes after the ageing, so a trail that no longer emits still fades out.
    if (!emitting) return;
    const Vector3 here = transform().position();
    // Comparing squares avoids a root. A resting object gets a new point only once its old ones
    // have expired.
    if (_points.empty() ||
        (here - _points.back().position).SqrMagnitude() >= minVertexDistance * minVertexDistance)
        _points.push_back({here, now});
}

}  // namespace engine
