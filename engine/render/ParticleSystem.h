#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"

namespace engine {

class GameObject;

// One live particle, in world space.
struct Particle {
    Vector3 position;
    Vector3 velocity;
    Vector3 rotation3D;  // Euler degrees; oriented particles (decals) face along it
    float startSize = 1;
    Color startColor{1, 1, 1, 1};
    float startLifetime = 1;
    float remainingLifetime = 1;
};

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 10;
};

// Where a moving particle met the world.
struct ParticleCollisionEvent {
    Vector3 intersection;
    Vector3 normal;
    Vector3 velocity;  // the particle's velocity just before the hit
    Handle<GameObject> colliderObject;
};

// The answer of a collision query: the first thing a sphere moving from `from` to `to` touches.
struct ParticleHit {
    Vector3 point;
    Vector3 normal;
    GameObject* object = nullptr;
};
// Sphere cast from `from` to `to` with the radius; true and the hit when it touches something.
// The physics world provides it (a sphere cast); without one particles pass through everything.
using ParticleCollisionQuery =
    std::function<bool(Vector3 from, Vector3 to, float radius, ParticleHit& hit)>;

enum class ParticleShape { Sphere, Hemisphere, Cone };
enum class ParticleRenderMode { Billboard, Oriented };
enum class ParticleStop { StopEmitting, StopEmittingAndClear };

// Emits and simulates particles on the CPU in every run, drawn or headless: bursts and a rate,
// gravity, colour and size over life, optional collision through a query with events. A
// system that is not playing leaves its particles as they are, so a decal system can be
// handed a list with SetParticles and shows exactly that list.
class ParticleSystem : public Component {
public:
    struct MainModule {
        float duration = 1;
        bool loop = false;
        float startLifetimeMin = 1, startLifetimeMax = 1;
        float startSpeedMin = 5, startSpeedMax = 5;
        float startSizeMin = 0.2f, startSizeMax = 0.2f;
        Color startColor{1, 1, 1, 1};
        Color startColor2{1, 1, 1, 1};  // each particle takes a random mix of the two
        float gravityModifier = 0;      // times 9.81 m/s² downwards
        int maxParticles = 1000;
        bool playOnAwake = true;
    } main;
    struct EmissionModule {
        float rateOverTime = 0;  // particles per second while emitting
        std::vector<ParticleBurst> bursts;
    } emission;
    struct ShapeModule {
        ParticleShape shape = ParticleShape::Sphere;
        float radius = 0.1f;
        float angle = 25;  // cone half-angle, degrees, around the transform's forward
    } shape;
    // Multiplies the start colour over the particle's life (0 to 1); empty: no change.
    Gradient colorOverLifetime;
    struct SizeOverLifetime {
        bool enabled = false;
        float start = 1, end = 0;
    } sizeOverLifetime;
    struct CollisionModule {
        bool enabled = false;
        float bounce = 0.3f;       // share of the normal speed kept
        float dampen = 0.2f;       // share of the speed lost at each hit
        float lifetimeLoss = 0;    // share of the start lifetime lost at each hit
        float radiusScale = 0.5f;  // collision radius as a share of the size
        bool sendCollisionMessages = true;
    } collision;
    ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
    std::shared_ptr<Texture> texture;  // null: a soft round dot
    bool additive = false;

    // The cast all systems use unless they have their own.
    static void SetDefaultCollisionQuery(ParticleCollisionQuery query);
    ParticleCollisionQuery collisionQuery;

    void Play();
    void Stop(ParticleStop behaviour = ParticleStop::StopEmitting);
    void Clear();
    void Emit(int count);
    // Takes room for maxParticles particles (and their collision events) now; Awake and Play
    // do it too, so only a system made inactive and played later in play needs the call.
    void ReserveRoom();
    // Advances the system by dt seconds (Update does this with the frame's scaled delta).
    void Simulate(float dt);

    // Simulating: from Play until emission ended and the last particle died.
    bool isPlaying() const { return _playing; }
    bool isEmitting() const { return _emitting; }
    // Playing or still showing particles.
    bool IsAlive() const { return _playing || !_particles.empty(); }
    int particleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& particles() const { return _particles; }
    // Replaces the live particles with the first count records (capped at maxParticles).
    void SetParticles(const Particle* records, int count);
    float time() const { return _time; }
    // A particle's colour and size now, with the over-lifetime modules applied.
    Color CurrentColor(const Particle& p) const;
    float CurrentSize(const Particle& p) const;

    // This frame's collision events with one object; returns how many were written.
    int GetCollisionEvents(const GameObject* other, std::vector<ParticleCollisionEvent>& out) const;
    // Raised once per object hit during a step, after the step, with that object.
    Signal<ParticleSystem&, GameObject&> onParticleCollision;
    // Raised when the system stops playing and its last particle has died.
    Signal<ParticleSystem&> onStopped;

    ~ParticleSystem() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Spawn();
    float RandomRange(float a, float b);
    Vector3 RandomDirection();

    std::vector<Particle> _particles;
    std::vector<ParticleCollisionEvent> _events;
    std::vector<GameObject*> _hitObjects;
    std::vector<Handle<GameObject>> _hitHandles;
    float _time = 0;
    float _emitAccumulator = 0;
    std::size_t _nextBurst = 0;
    bool _playing = false;
    bool _emitting = false;
    uint32_t _rng;
};

// A ribbon behind a moving object: points dropped as it moves, each fading out after `time`.
class TrailRenderer : public Component {
public:
    float time = 0.3f;
    float startWidth = 0.5f, endWidth = 0;
    Color startColor{1, 1, 1, 0.8f}, endColor{1, 1, 1, 0};
    float minVertexDistance = 0.1f;
    bool emitting = true;

    struct Point {
        Vector3 position;
        float born;
    };
    const std::vector<Point>& points() const { return _points; }
    void Clear() { _points.clear(); }

    ~TrailRenderer() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    std::vector<Point> _points;
};

}  // namespace engine
