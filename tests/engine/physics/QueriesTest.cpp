/*
 * Checks overlap and sphere cast queries against boxes, balls and triggers at known places. Tests
 * put objects in the scene, call the static Physics functions and compare counts, colliders and
 * hit data with values worked out by hand. No test here steps the scene, so the queries have to
 * pick up new and moved objects by themselves.
 */
#include <set>

#include "PhysicsFixture.h"

using namespace physics_test;

TEST_F(PhysicsTest, AFullOverlapBufferReturnsExactlyItsCapacity) {
    // Ten cubes 1.1 apart have their centres at x = 0 to 9.9, and a box around x = 5 with half
    // size 10 covers them all, so only the buffer limits the count.
    for (int i = 0; i < 10; ++i)
        Cube("c" + std::to_string(i), {static_cast<float>(i) * 1.1f, 0.5f, 0});
    Collider* small[4] = {};
    EXPECT_EQ(Physics::OverlapBox({5, 0.5f, 0}, {10, 1, 1}, Quaternion::Identity(), small), 4);
    // A set drops duplicates, so a size of four means that no collider was written twice.
    EXPECT_EQ(std::set<Collider*>(std::begin(small), std::end(small)).size(), 4u);
    Collider* big[64];
    EXPECT_EQ(Physics::OverlapBox({5, 0.5f, 0}, {10, 1, 1}, Quaternion::Identity(), big), 10);
    EXPECT_EQ(Physics::OverlapSphere({5, 0.5f, 0}, 20, std::span<Collider*>(big, 3)), 3);
    EXPECT_EQ(Physics::OverlapSphere({5, 0.5f, 0}, 1, std::span<Collider*>()), 0);
}

TEST_F(PhysicsTest, OverlapQueriesAreExactForOrientedBoxesAndSpheres) {
    GameObject& box = Cube("box", {0, 0, 0});
    GameObject& ball = scene.CreateObject("ball");
    ball.transform().SetPosition({10, 0, 0});
    ball.AddComponent<SphereCollider>(1.f);
    GameObject& zone = Wall("zone", {20, 0, 0}, {1, 1, 1});
    zone.GetComponent<BoxCollider>()->SetTrigger(true);
    struct Case {
        const char* what;
        bool sphere;
        // For a sphere, half.x is the radius, and the rest of half and the angle go unused.
        Vector3 center, half;
        float angleY;
        const GameObject* expect;  // null: nothing
    };
    // Touching counts as overlap: 1.0 - 0.5 meets the face at 0.5, while 1.01 leaves a gap of
    // 0.01. The turned box at (1, 1) is 0.707 from the cube's corner but reaches only 0.5 that
    // way, though their bounding boxes overlap. For spheres the corner is 0.566 from (0.9, 0.9),
    // beyond radius 0.5, and 0.424 from (0.8, 0.8), within 0.45. The last ball case has its box
    // corner at (11, 1), 1.414 from the centre of a ball of radius 1.
    const Case cases[] = {
        {"box touching the cube's face", false, {1.0f, 0, 0}, {0.5f, 0.5f, 0.5f}, 0, &box},
        {"box just past the face", false, {1.01f, 0, 0}, {0.5f, 0.5f, 0.5f}, 0, nullptr},
        // Turned 45 degrees, its corner reaches 0.707 from its centre.
        {"turned box reaching with its corner", false, {1.2f, 0, 0}, {0.5f, 0.5f, 0.5f}, 45, &box},
        {"turned box off the cube's corner",
         false,
         {1.0f, 0, 1.0f},
         {0.5f, 0.5f, 0.5f},
         45,
         nullptr},
        {"sphere near the cube's corner but outside",
         true,
         {0.9f, 0.9f, 0},
         {0.5f, 0, 0},
         0,
         nullptr},
        {"sphere reaching the cube's corner", true, {0.8f, 0.8f, 0}, {0.45f, 0, 0}, 0, &box},
        {"box against the ball", false, {11.45f, 0, 0}, {0.5f, 0.5f, 0.5f}, 0, &ball},
        {"box beside the ball's equator corner",
         false,
         {11.5f, 1.5f, 0},
         {0.5f, 0.5f, 0.5f},
         0,
         nullptr},
        {"sphere on the trigger only", true, {20, 0, 0}, {0.2f, 0, 0}, 0, nullptr},
    };
    for (const Case& c : cases) {
        Collider* out[4];
        const int n = c.sphere ? Physics::OverlapSphere(c.center, c.half.x, out)
                               : Physics::OverlapBox(c.center, c.half,
                                                     Quaternion::Euler(0, c.angleY, 0), out);
        if (c.expect) {
            ASSERT_EQ(n, 1) << c.what;
            EXPECT_EQ(&out[0]->gameObject(), c.expect) << c.what;
        } else {
            EXPECT_EQ(n, 0) << c.what;
        }
    }
    Collider* out[4];
    // Triggers are left out by default, as the last case shows; Collide brings them in.
    ASSERT_EQ(Physics::OverlapSphere({20, 0, 0}, 0.2f, out, QueryTriggers::Collide), 1);
    EXPECT_EQ(out[0]->tag(), "Untagged");
}

TEST_F(PhysicsTest, QueriesSeeWhereTransformsAreNow) {
    GameObject& cube = Cube("c", {0, 0.5f, 0});
    Body(cube).SetUseGravity(false);
    Collider* out[4];
    EXPECT_EQ(Physics::OverlapSphere({0, 0.5f, 0}, 0.1f, out), 1);  // before any step
    cube.transform().SetPosition({5, 0.5f, 0});
    EXPECT_EQ(Physics::OverlapSphere({0, 0.5f, 0}, 0.1f, out), 0);
    EXPECT_EQ(Physics::OverlapSphere({5, 0.5f, 0}, 0.1f, out), 1);
}

TEST_F(PhysicsTest, ASphereCastDownOntoTheFloorReportsItsHeight) {
    struct Case {
        const char* what;
        float floorTop;
        Vector3 origin;
        float maxDistance;
        bool hits;
    };
    // The distance is how far the sphere's centre travels: 5 - 0 - 0.4 = 4.6 from above, and 4 -
    // 1.25 - 0.4 = 2.35 onto the raised floor. A limit of 4 is therefore too short for the first
    // drop. A sphere starting at y = 0.2 already overlaps the floor, and such a collider is not
    // reported.
    const Case cases[] = {
        {"from above", 0, {0.3f, 5, 0.2f}, 10, true},
        {"raised floor", 1.25f, {-2, 4, 3}, 10, true},
        {"too short", 0, {0, 5, 0}, 4, false},
        {"starting inside the floor", 0, {0, 0.2f, 0}, 10, false},
    };
    float x = 0;
    for (const Case& c : cases) {
        // Each case on its own floor, far from the others.
        x += 100;
        GameObject& floor = scene.CreateObject("floor");
        floor.transform().SetPosition({x, c.floorTop - 0.5f, 0});
        floor.AddComponent<BoxCollider>(Vector3{20, 1, 20});
        RaycastHit hit;
        const bool got =
            Physics::SphereCast(c.origin + Vector3{x, 0, 0}, 0.4f, {0, -1, 0}, hit, c.maxDistance);
        ASSERT_EQ(got, c.hits) << c.what;
        if (!got) continue;
        EXPECT_NEAR(hit.point.y, c.floorTop, 2e-3f) << c.what;
        EXPECT_NEAR(hit.normal.y, 1, 1e-3f) << c.what;
        EXPECT_NEAR(hit.distance, c.origin.y - c.floorTop - 0.4f, 2e-3f) << c.what;
        EXPECT_EQ(hit.collider, floor.GetComponent<BoxCollider>()) << c.what;
    }
}

TEST_F(PhysicsTest, ASphereCastStopsAtTheNearestColliderAndSkipsTriggers) {
    Floor();
    GameObject& top = Cube("top", {0, 0.5f, 0});
    Body(top).SetKinematic(true);
    GameObject& zone = Wall("zone", {0, 3, 0}, {2, 1, 2});
    zone.GetComponent<BoxCollider>()->SetTrigger(true);
    GameObject& ball = scene.CreateObject("ball");
    ball.transform().SetPosition({3, 1, 0});
    ball.AddComponent<SphereCollider>(1.f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 6, 0}, 0.4f, {0, -1, 0}, hit, 10));
    // The zone's top at 3.5 comes first on the way down, so reaching the cube's top at 1 proves
    // that the trigger was passed over.
    EXPECT_EQ(&hit.collider->gameObject(), &top);
    EXPECT_NEAR(hit.point.y, 1.f, 2e-3f);
    ASSERT_TRUE(Physics::SphereCast({0, 6, 0}, 0.4f, {0, -1, 0}, hit, 10, QueryTriggers::Collide));
    EXPECT_EQ(&hit.collider->gameObject(), &zone);
    // Sideways into the ball: the normal faces back along the cast.
    ASSERT_TRUE(Physics::SphereCast({1, 1, 0}, 0.25f, {1, 0, 0}, hit, 10));
    EXPECT_EQ(&hit.collider->gameObject(), &ball);
    // The ball's near side is at x = 2 and the cast sphere's front starts at 1 + 0.25, which
    // leaves 0.75.
    EXPECT_NEAR(hit.distance, 0.75f, 2e-3f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-3f);
    EXPECT_NEAR(hit.point.x, 2, 2e-3f);
}
