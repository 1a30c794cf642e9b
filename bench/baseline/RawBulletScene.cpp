/*
 * Builds a Bullet world of boxes and advances it one step per call, going straight to Bullet for
 * everything. Callers add boxes, then alternate forces, steps and position reads, naming a dynamic
 * box by the index it got when added. The world holds raw pointers to the bodies, and they to
 * their shapes, so one private struct owns all of them and controls the order of teardown.
 */
#include "bench/baseline/RawBulletScene.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace bench {

namespace {
btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
// Bullet multiplies the two frictions by default; averaging makes 0.4 against 0.6 give 0.5 rather
// than 0.24.
btScalar Average(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * 0.5f;
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * 0.5f;
}
}  // namespace

struct RawBulletScene::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> fixed;
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    // Members die in reverse order, bodies before the world, so they must leave it here or its
    // destructor would reach freed bodies.
    ~Impl() {
        for (auto& b : bodies)
            world.removeRigidBody(b.get());
        for (auto& b : fixed)
            world.removeRigidBody(b.get());
    }
};

RawBulletScene::RawBulletScene() : _impl(std::make_unique<Impl>()) {
    // These callbacks are Bullet globals: they change contacts in every world of the process and
    // stay set after this scene is gone.
    gCalculateCombinedFrictionCallback = &Average;
    gCalculateCombinedRestitutionCallback = &AverageRestitution;
    _impl->world.setGravity(btVector3(0, -9.81f, 0));
    _impl->world.setForceUpdateAllAabbs(false);
}

RawBulletScene::~RawBulletScene() = default;

void RawBulletScene::AddFixedBox(Vector3 center, Vector3 half, float friction) {
    auto& shape = _impl->shapes.emplace_back(std::make_unique<btBoxShape>(ToBt(half)));
    // Zero mass makes the body static.
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape.get());
    info.m_startWorldTransform.setIdentity();
    info.m_startWorldTransform.setOrigin(ToBt(center));
    info.m_friction = friction;
    auto& body = _impl->fixed.emplace_back(std::make_unique<btRigidBody>(info));
    _impl->world.addRigidBody(body.get());
}

int RawBulletScene::AddDynamicBox(Vector3 center, Vector3 half, float mass, float friction) {
    auto& shape = _impl->shapes.emplace_back(std::make_unique<btBoxShape>(ToBt(half)));
    btVector3 inertia;
    shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
    info.m_startWorldTransform.setIdentity();
    info.m_startWorldTransform.setOrigin(ToBt(center));
    info.m_friction = friction;
    // The default angular drag of 0.05 per second at 0.02 s steps, as the engine converts it.
    info.m_angularDamping = 1.f - std::pow(1.f + 0.05f * 0.02f, -1.f / 0.02f);
    auto& body = _impl->bodies.emplace_back(std::make_unique<btRigidBody>(info));
    const float minHalf = std::min({half.x, half.y, half.z});
    // With a smallest half extent of 0.5, moving over 0.25 in one step sweeps a sphere of radius
    // 0.45, so a fast box does not tunnel.
    body->setCcdMotionThreshold(minHalf * 0.5f);
    body->setCcdSweptSphereRadius(minHalf * 0.9f);
    body->setSleepingThresholds(0.1f, 0.2f);
    _impl->world.addRigidBody(body.get());
    return static_cast<int>(_impl->bodies.size()) - 1;
}

void RawBulletScene::AddForce(int body, Vector3 force) {
    btRigidBody& b = *_impl->bodies[static_cast<std::size_t>(body)];
    b.applyCentralForce(ToBt(force));
    // A sleeping body is not integrated, so without waking it the force would be cleared unused.
    b.activate();
}

void RawBulletScene::Step(float dt) {
    // Zero substeps selects Bullet's variable step: one step of exactly dt, with no leftover time
    // carried over.
    _impl->world.stepSimulation(dt, 0, dt);
}

Vector3 RawBulletScene::Position(int body) const {
    const btVector3& p =
        _impl->bodies[static_cast<std::size_t>(body)]->getWorldTransform().getOrigin();
    return {p.x(), p.y(), p.z()};
}

}  // namespace bench
