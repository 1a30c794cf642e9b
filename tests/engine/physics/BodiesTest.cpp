/*
 * Drives rigid bodies through fixed steps and checks where they end up after falls, forces,
 * freezing, transform edits, activation and scaling. A typical test builds a floor and cubes with
 * the fixture's helpers, changes one thing, steps the scene and compares positions within a small
 * tolerance. The last test stands apart: it builds its own scene twice, outside the fixture, and
 * compares raw float bits, so there no tolerance is allowed.
 */
#include <cstring>

#include "PhysicsFixture.h"

using namespace physics_test;

namespace {

// restHeight is the height of the centre on a floor whose top is at 0, so half the scaled size:
// 0.5 for scale 1 and 1 for scale 2.
struct DropCase {
    const char* name;
    bool sphere;
    float scale;
    float restHeight;
};

class DropTest : public PhysicsTest, public ::testing::WithParamInterface<DropCase> {};

}  // namespace

TEST_P(DropTest, ComesToRestOnTheFloorAtItsHeight) {
    const DropCase& c = GetParam();
    Floor();
    GameObject& go = scene.CreateObject("body");
    go.transform().SetPosition({0.3f, 4, -0.2f});
    go.transform().SetLocalScale({c.scale, c.scale, c.scale});
    if (c.sphere)
        go.AddComponent<SphereCollider>();
    else
        go.AddComponent<BoxCollider>();
    Rigidbody& rb = go.AddComponent<Rigidbody>();
    Seconds(3);
    EXPECT_NEAR(Pos(go).y, c.restHeight, 0.02f);
    EXPECT_NEAR(Pos(go).x, 0.3f, 0.02f);
    EXPECT_NEAR(rb.velocity().Magnitude(), 0, 0.05f);
}

// The case name becomes part of the test's name, so keep it to letters and digits and unique
// within the suite.
INSTANTIATE_TEST_SUITE_P(Shapes, DropTest,
                         ::testing::Values(DropCase{"UnitBox", false, 1, 0.5f},
                                           DropCase{"UnitSphere", true, 1, 0.5f},
                                           DropCase{"BoxScaledTwice", false, 2, 1.f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Force gives 2000 * 0.02 / 2 = 20, Acceleration ignores mass for 100 * 0.02 = 2, Impulse ignores
// the step length for 10 / 2 = 5, and VelocityChange ignores both.
TEST_F(PhysicsTest, ForceModesChangeVelocityByTheirRule) {
    struct Case {
        ForceMode mode;
        Vector3 arg;
        float expectedVz;
    };
    // Mass 2, one step of 0.02 s, no gravity.
    const Case cases[] = {{ForceMode::Force, {0, 0, 2000}, 20},
                          {ForceMode::Acceleration, {0, 0, 100}, 2},
                          {ForceMode::Impulse, {0, 0, 10}, 5},
                          {ForceMode::VelocityChange, {0, 0, 5}, 5}};
    float x = 0;
    for (const Case& c : cases) {
        GameObject& go = Cube("c", {x += 3, 10, 0});
        Rigidbody& rb = Body(go);
        rb.SetMass(2);
        rb.SetUseGravity(false);
        rb.SetDrag(0);
        Steps(1);
        rb.AddForce(c.arg, c.mode);
        Steps(1);
        EXPECT_NEAR(rb.velocity().z, c.expectedVz, 1e-3f) << static_cast<int>(c.mode);
        Steps(1);  // acted for one step only
        EXPECT_NEAR(rb.velocity().z, c.expectedVz, 1e-3f) << static_cast<int>(c.mode);
        scene.Destroy(&go);
    }
}

TEST_F(PhysicsTest, TorqueSpinsThroughInertiaAndIsCapped) {
    GameObject& go = Cube("c", {0, 10, 0});
    Rigidbody& rb = Body(go);
    rb.SetUseGravity(false);
    rb.SetAngularDrag(0);
    Steps(1);
    // A unit cube of mass 1 has inertia 1/6: 5 N·m for one step gives 0.6 rad/s.
    rb.AddTorque({0, 5, 0});
    Steps(1);
    EXPECT_NEAR(rb.angularVelocity().y, 0.6f, 1e-3f);
    // Uncapped, this would add 180 * 0.02 * 6 = 21.6 rad/s on each axis, about 37.8 in all with
    // the 0.6 already there, so the cap must be what limits it.
    rb.AddTorque({180, 180, 180});
    Steps(1);
    EXPECT_NEAR(rb.angularVelocity().Magnitude(), rb.maxAngularVelocity(), 1e-3f);
}

TEST_F(PhysicsTest, FreezingToKinematicAndBackKeepsThePosition) {
    Floor();
    GameObject& resting = Cube("resting", {0, 0.5f, 0});
    GameObject& flying = Cube("flying", {3, 5, 0});
    Seconds(0.5f);
    const Vector3 restPos = Pos(resting);
    Body(resting).SetKinematic(true);
    Body(flying).SetKinematic(true);
    const Vector3 airPos = Pos(flying);
    Seconds(1);
    EXPECT_EQ(Pos(resting), restPos);
    EXPECT_EQ(Pos(flying), airPos);
    // The cube was falling when it was frozen, so a zero here shows that freezing drops its speed.
    EXPECT_EQ(Body(flying).velocity(), Vector3::Zero());
    Body(resting).SetKinematic(false);
    Body(flying).SetKinematic(false);
    Seconds(1.5f);
    EXPECT_NEAR((Pos(resting) - restPos).Magnitude(), 0, 1e-3f);
    EXPECT_NEAR(Pos(flying).y, 0.5f, 0.02f);  // fell once thawed
}

TEST_F(PhysicsTest, FrozenChildrenFollowTheirBoardAndRestOnItAfterwards) {
    // The board flies in with its cubes frozen as children, then lets them go.
    GameObject& board = scene.CreateObject("board");
    board.transform().SetPosition({0, 0, 30});
    // Floor places the box by world position, which is not centred on a board at z = 30; setting
    // the local position afterwards moves it under the board.
    Floor(&board.transform()).transform().SetLocalPosition({0, -0.5f, 0});
    std::vector<GameObject*> cubes;
    for (int i = 0; i < 3; ++i) {
        GameObject& c = Cube("c" + std::to_string(i), {static_cast<float>(i) * 1.5f, 0.5f, 30},
                             &board.transform());
        Body(c).SetKinematic(true);
        cubes.push_back(&c);
    }
    for (int f = 1; f <= 50; ++f) {
        // Moves 30 / 50 = 0.6 per step and reaches z = 0 at f = 50. That is 30 units per second,
        // so a thawed cube that inherited the board's speed would miss the 0.01 tolerance below.
        board.transform().SetPosition({0, 0, 30 - 30 * static_cast<float>(f) / 50});
        Steps(1);
        for (int i = 0; i < 3; ++i)
            ASSERT_NEAR((Pos(*cubes[static_cast<std::size_t>(i)]) -
                         Vector3{i * 1.5f, 0.5f, 30 - 30.f * f / 50})
                            .Magnitude(),
                        0, 1e-4f);
    }
    for (GameObject* c : cubes)
        Body(*c).SetKinematic(false);
    Seconds(1);
    for (int i = 0; i < 3; ++i) {
        const Vector3 p = Pos(*cubes[static_cast<std::size_t>(i)]);
        EXPECT_NEAR(p.y, 0.5f, 0.01f);
        EXPECT_NEAR(p.z, 0, 0.01f);
        EXPECT_NEAR(p.x, i * 1.5f, 0.01f);
    }
}

TEST_F(PhysicsTest, ATweenedFloorCarriesWhatRestsOnIt) {
    GameObject& floor = Floor();
    GameObject& cube = Cube("c", {0, 0.5f, 0});
    Seconds(2.5f);  // asleep by now
    ASSERT_TRUE(Body(cube).IsSleeping());
    // Lift the floor by 1 over 0.5 s; the cube must ride up, not sink through.
    for (int f = 1; f <= 25; ++f) {
        // Rises 0.04 per step from -0.5 to 0.5, so the top ends at 1 and the cube's centre at 1.5.
        // The cube is asleep when this starts, so moving the floor has to wake it.
        floor.transform().SetPosition({0, -0.5f + static_cast<float>(f) / 25, 0});
        Steps(1);
    }
    Seconds(0.5f);
    EXPECT_NEAR(Pos(cube).y, 1.5f, 0.03f);
}

TEST_F(PhysicsTest, ADynamicBodyIsPlacedWhereItsTransformIsSet) {
    GameObject& cube = Cube("c", {0, 10, 0});
    Rigidbody& rb = Body(cube);
    rb.SetUseGravity(false);
    rb.SetVelocity({1, 0, 0});
    Steps(1);
    cube.transform().SetPosition({5, 5, 5});
    Steps(1);
    EXPECT_NEAR(Pos(cube).x, 5.02f, 1e-4f);  // placed, then moved on at its kept velocity
    EXPECT_NEAR(Pos(cube).y, 5, 1e-4f);
}

TEST_F(PhysicsTest, InactiveObjectsLeaveTheWorldAndComeBackAtRest) {
    GameObject& floor = Floor();
    GameObject& cube = Cube("c", {0, 0.5f, 0});
    Seconds(0.5f);
    floor.SetActive(false);
    Seconds(0.5f);
    EXPECT_LT(Pos(cube).y, -0.5f);  // fell through where the floor was
    floor.SetActive(true);
    cube.SetActive(false);
    cube.transform().SetPosition({0, 2, 0});
    Seconds(0.5f);
    EXPECT_EQ(Pos(cube).y, 2);  // not simulated while inactive
    cube.SetActive(true);
    EXPECT_EQ(Body(cube).velocity(), Vector3::Zero());
    Seconds(1.5f);
    EXPECT_NEAR(Pos(cube).y, 0.5f, 0.02f);
}

TEST_F(PhysicsTest, ARigidbodyAddedLaterTakesOverItsColliders) {
    Floor();
    GameObject& go = scene.CreateObject("late");
    go.transform().SetPosition({0, 3, 0});
    // The box sits on a child 0.5 below the object that later gets the body, so when the part
    // rests at 0.5 the parent is at 1.
    GameObject& part = scene.CreateObject("part", &go.transform());
    part.transform().SetLocalPosition({0, -0.5f, 0});
    part.AddComponent<BoxCollider>(Vector3{1, 1, 1});
    Seconds(0.2f);
    EXPECT_EQ(Pos(go).y, 3);  // only a fixed collider so far
    go.AddComponent<Rigidbody>();
    Seconds(2);
    EXPECT_NEAR(Pos(part).y, 0.5f, 0.02f);
    EXPECT_NEAR(Pos(go).y, 1.f, 0.02f);
}

TEST_F(PhysicsTest, ScalingABodyResizesItsCollider) {
    Floor();
    GameObject& cube = Cube("c", {0, 0.5f, 0});
    Seconds(0.5f);
    // The doubled cube has a half height of 1 while its centre is still near 0.5, so it starts
    // about 0.5 deep in the floor and has to be pushed out.
    cube.transform().SetLocalScale({2, 2, 2});
    Seconds(1.5f);
    EXPECT_NEAR(Pos(cube).y, 1.f, 0.02f);
}

namespace {
// The positions of a small pile after a shot, as raw bits.
std::vector<uint32_t> RunPile() {
    Scene scene;
    auto wall = [&](Vector3 c, Vector3 s) {
        GameObject& go = scene.CreateObject("wall");
        go.transform().SetPosition(c);
        go.AddComponent<BoxCollider>(s);
    };
    wall({0, -0.5f, 0}, {10, 1, 20});
    wall({-5.5f, 0.5f, 0}, {1, 1, 20});
    wall({5.5f, 0.5f, 0}, {1, 1, 20});
    std::vector<Rigidbody*> bodies;
    // Three layers of four: i % 4 picks the column, 1.05 apart from x = -1.5, and the integer
    // division i / 4 picks the layer, at heights 0.5, 1.5 and 2.5.
    for (int i = 0; i < 12; ++i) {
        GameObject& go = scene.CreateObject("c");
        go.transform().SetPosition(
            {static_cast<float>(i % 4) * 1.05f - 1.5f, 0.5f + static_cast<float>(i / 4), 3});
        go.AddComponent<BoxCollider>();
        bodies.push_back(&go.AddComponent<Rigidbody>());
    }
    GameObject& shot = scene.CreateObject("shot");
    shot.transform().SetPosition({0.2f, 0.5f, -6});
    shot.AddComponent<BoxCollider>();
    Rigidbody& rb = shot.AddComponent<Rigidbody>();
    bodies.push_back(&rb);
    scene.RunFrame(0.02f);
    // At mass 1, a force of 1000 over one 0.02 s step gives 20 units per second towards the pile
    // at z = 3.
    rb.AddForce({0, 0, 1000});
    for (int i = 0; i < 150; ++i)
        scene.RunFrame(0.02f);
    std::vector<uint32_t> bits;
    for (Rigidbody* b : bodies) {
        const Vector3 p = b->transform().position();
        const Quaternion q = b->transform().rotation();
        for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) {
            uint32_t u;
            // Comparing bits instead of floats also shows a difference such as 0.0 against -0.0,
            // which == would hide. Thirteen bodies with seven values each give 91 words.
            std::memcpy(&u, &f, sizeof u);
            bits.push_back(u);
        }
    }
    return bits;
}
}  // namespace

TEST(PhysicsDeterminism, TheSameShotGivesTheSamePile) {
    const auto first = RunPile();
    const auto second = RunPile();
    EXPECT_EQ(first, second);
}
