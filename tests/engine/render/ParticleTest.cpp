/*
 * Steps particle systems and trails frame by frame without a window and checks the state they
 * hold: counts, lifetimes, velocities and reported events. Make sets a system up inside a scene
 * build, and the driver then advances the scene by frames or seconds, so the expected counts
 * follow from emission times, rates and lifetimes. For collisions the test supplies the query
 * itself, a flat floor worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/render/Render.h"

namespace {

using namespace engine;

struct Fixture : ::testing::Test {
    // Must stay above the driver, which is built from it: members are initialised in the order
    // they are declared.
    Scene scene;
    HeadlessDriver driver{scene};
    // Runs setup between BeginBuild and EndBuild, so that playOnAwake, the bursts and the other
    // settings are in place before the system wakes. The first test finds it playing as soon as
    // Make returns, before a frame has run.
    ParticleSystem& Make(const std::function<void(ParticleSystem&)>& setup) {
        scene.BeginBuild();
        GameObject& go = scene.CreateObject("fx");
        auto& ps = go.AddComponent<ParticleSystem>();
        setup(ps);
        scene.EndBuild();
        return ps;
    }
};

TEST_F(Fixture, BurstLivesItsLifetimeThenReportsStopped) {
    auto& ps = Make([](ParticleSystem& p) {
        p.main.duration = 0.5f;
        p.main.startLifetimeMin = p.main.startLifetimeMax = 1.f;
        p.emission.bursts = {{0, 30}, {0.25f, 10}};
    });
    int stopped = 0;
    ps.onStopped.AddListener([&](ParticleSystem&) { ++stopped; });
    EXPECT_TRUE(ps.isPlaying());
    driver.RunFrame();
    EXPECT_EQ(ps.particleCount(), 30);
    // The clock now stands at about 0.32 s, past the second burst at 0.25 s, so 30 + 10 are alive.
    // That burst lives until 1.25 s, which is why 10 remain at about 1.07 s and none at 1.37 s.
    driver.RunSeconds(0.3f);
    EXPECT_EQ(ps.particleCount(), 40);
    EXPECT_FALSE(ps.isEmitting() && ps.time() > 0.5f);
    driver.RunSeconds(0.75f);  // the first burst has died, the second not yet
    EXPECT_EQ(ps.particleCount(), 10);
    // Emission is over after 0.5 s, but the event waits for the last particle to die.
    EXPECT_EQ(stopped, 0);
    driver.RunSeconds(0.3f);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_FALSE(ps.IsAlive());
    EXPECT_EQ(stopped, 1);
}

TEST_F(Fixture, RateLoopCapGravityAndOverLifetime) {
    auto& ps = Make([](ParticleSystem& p) {
        p.main.loop = true;
        p.main.maxParticles = 25;
        p.main.startLifetimeMin = p.main.startLifetimeMax = 10.f;
        p.main.startSpeedMin = p.main.startSpeedMax = 0.f;
        p.main.gravityModifier = 1;
        p.main.startSizeMin = p.main.startSizeMax = 2.f;
        p.main.startColor = p.main.startColor2 = {1, 0.5f, 1, 1};
        p.emission.rateOverTime = 60;
        p.colorOverLifetime = Gradient({1, 1, 1, 1}, {1, 1, 1, 0});
        p.sizeOverLifetime = {true, 1, 0};
    });
    driver.RunSeconds(0.25f);
    // 60 a second for 0.25 s makes 15; the slack of one allows for where the frames fall.
    EXPECT_NEAR(ps.particleCount(), 15, 1);
    driver.RunSeconds(1.f);
    EXPECT_EQ(ps.particleCount(), 25);  // capped
    const Particle& oldest = ps.particles().front();
    EXPECT_LT(oldest.velocity.y, -9.f);  // about a second of free fall
    EXPECT_LT(oldest.position.y, -4.f);
    // A tenth of its life gone: size and alpha scale by 0.9.
    Particle p;
    p.startSize = 2;
    p.startColor = {1, 0.5f, 1, 1};
    p.startLifetime = 10;
    p.remainingLifetime = 9;
    // Size and colour are worked out from the particle passed in, so one made by hand serves as
    // well as an emitted one.
    EXPECT_NEAR(ps.CurrentSize(p), 1.8f, 1e-4f);
    EXPECT_NEAR(ps.CurrentColor(p).a, 0.9f, 1e-4f);
    // The gradient multiplies the start colour, and its green is 1 from end to end, so 0.5 is
    // unchanged.
    EXPECT_NEAR(ps.CurrentColor(p).g, 0.5f, 1e-4f);
}

// Particles falling on a floor at y = 0 hit it through the query: each hit is an event with
// the point and normal, the listener hears once per object per step, and particles bounce.
TEST_F(Fixture, CollisionQueryReportsEventsAndBounces) {
    GameObject& floor = scene.CreateObject("floor");
    auto& ps = Make([&](ParticleSystem& p) {
        p.transform().SetPosition({0, 1, 0});
        p.main.startLifetimeMin = p.main.startLifetimeMax = 5.f;
        p.main.startSpeedMin = p.main.startSpeedMax = 0.f;
        p.main.gravityModifier = 1;
        p.shape.radius = 0;
        p.emission.bursts = {{0, 4}};
        p.collision.enabled = true;
        p.collision.bounce = 0.5f;
        p.collision.dampen = 0;
        p.collisionQuery = [&](Vector3 from, Vector3 to, float radius, ParticleHit& hit) {
            // The underside of the particle is still above the floor when the step ends, so there
            // is no hit.
            if (to.y - radius > 0) return false;
            // The fraction of the step at which the underside touches y = 0. From 0.3 to 0.1 with
            // radius 0.2 it is 0.1 / 0.2 = 0.5. The lower bound avoids dividing by zero on a level
            // move, and the clamp below keeps the point on the path.
            const float t = (from.y - radius) / std::max(from.y - to.y, 1e-6f);
            hit.point = Vector3::Lerp(from, to, std::clamp(t, 0.f, 1.f));
            hit.point.y = 0;
            hit.normal = {0, 1, 0};
            hit.object = &floor;
            return true;
        };
    });
    int heard = 0;
    std::vector<ParticleCollisionEvent> events;
    ps.onParticleCollision.AddListener([&](ParticleSystem& sys, GameObject& other) {
        ++heard;
        EXPECT_EQ(&other, &floor);
        // The four start at one point with no speed, so they land in the same step: four events,
        // one call.
        EXPECT_EQ(sys.GetCollisionEvents(&other, events), 4);
    });
    ASSERT_TRUE(driver.RunUntil([&] { return heard > 0; }, 120));
    EXPECT_EQ(heard, 1);
    ASSERT_EQ(events.size(), 4u);
    for (const auto& e : events) {
        EXPECT_FLOAT_EQ(e.intersection.y, 0.f);
        EXPECT_FLOAT_EQ(e.normal.y, 1.f);
        // A fall of about 1 reaches roughly 4.4, and the event keeps the velocity from before the
        // bounce.
        EXPECT_LT(e.velocity.y, -3.f);
        EXPECT_EQ(e.colliderObject.Get(), &floor);
    }
    for (const Particle& p : ps.particles()) {
        EXPECT_GT(p.velocity.y, 0.f);  // bounced up, at half speed
        EXPECT_NEAR(p.velocity.y, -events[0].velocity.y * 0.5f, 0.5f);
        EXPECT_GE(p.position.y, 0.f);
    }
    std::vector<ParticleCollisionEvent> none;
    EXPECT_EQ(ps.GetCollisionEvents(&scene.CreateObject("other"), none), 0);
}

// A decal system never plays: it shows the list it is handed, unchanged, frame after frame.
TEST_F(Fixture, SetParticlesOnAStillSystemShowsExactlyThatList) {
    auto& ps = Make([](ParticleSystem& p) {
        p.main.playOnAwake = false;
        p.main.maxParticles = 3;
        p.renderMode = ParticleRenderMode::Oriented;
    });
    std::vector<Particle> list(5);
    for (int i = 0; i < 5; ++i)
        list[static_cast<std::size_t>(i)].position = {float(i), 0, 0};
    ps.SetParticles(list.data(), 2);
    driver.RunFrames(30);
    ASSERT_EQ(ps.particleCount(), 2);
    EXPECT_FLOAT_EQ(ps.particles()[1].position.x, 1.f);
    // Half a second of frames has passed, yet the lifetime has not run down.
    EXPECT_FLOAT_EQ(ps.particles()[1].remainingLifetime, 1.f);
    ps.SetParticles(list.data(), 5);
    // The cap of 3 holds for lists handed in too: the last two of the five are dropped.
    EXPECT_EQ(ps.particleCount(), 3);
    ps.SetParticles(list.data(), 0);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(Fixture, TrailDropsPointsWhileEmittingAndForgetsOldOnes) {
    GameObject& go = scene.CreateObject("cube");
    auto& trail = go.AddComponent<TrailRenderer>();
    trail.time = 0.2f;
    trail.emitting = false;
    driver.RunFrames(5);
    EXPECT_TRUE(trail.points().empty());
    trail.emitting = true;
    // The object has to move between frames, since a trail marks where it has been.
    for (int i = 0; i < 10; ++i) {
        go.transform().Translate({0, 0, 0.5f});
        driver.RunFrame();
    }
    EXPECT_GE(trail.points().size(), 10u);
    EXPECT_LE(trail.points().size(), 13u);  // 0.2 s at 60 fps, a point a frame
    trail.emitting = false;
    // Longer than the trail's 0.2 s, so the points left behind expire although no new ones are
    // added.
    driver.RunSeconds(0.25f);
    EXPECT_TRUE(trail.points().empty());
}

}  // namespace
