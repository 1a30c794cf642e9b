/*
 * Checks which objects hear about collisions and triggers, how often and with what data. Recorder
 * components from the fixture, or a small component of the test's own, log the messages while the
 * scene is stepped, and the tests then count names or inspect a stored collision. The
 * parameterised test at the end uses no messages: it follows the position of a fast box to show
 * that it is stopped.
 */
#include "PhysicsFixture.h"

using namespace physics_test;

TEST_F(PhysicsTest, TwoBoxesThatCollideEachReceiveExactlyOneEnter) {
    Floor();
    GameObject& target = Cube("target", {0, 0.5f, 0});
    GameObject& shot = Cube("shot", {-4, 0.5f, 0});
    auto& targetLog = target.AddComponent<Recorder>();
    auto& targetLog2 = target.AddComponent<Recorder>();  // every component hears it
    auto& shotLog = shot.AddComponent<Recorder>();
    Steps(1);
    Body(shot).AddForce({500, 0, 0});  // 10 units per second
    Seconds(2);
    EXPECT_EQ(targetLog.CountEnters("shot"), 1);
    EXPECT_EQ(targetLog2.CountEnters("shot"), 1);
    EXPECT_EQ(shotLog.CountEnters("target"), 1);
    EXPECT_EQ(shotLog.CountEnters("floor"), 1);
    EXPECT_EQ(targetLog.CountEnters("floor"), 1);

    // Seen from the target: the shot came from -x, so the normal points +x, and the shot
    // moved towards it.
    const Collision* hit = nullptr;
    // The log also holds the floor's collision, so the shot's entry has to be looked up. The
    // pointer goes into the vector and stays valid because no step runs after this to make the
    // vector grow.
    for (const auto& c : targetLog.collisions)
        if (c.gameObject == &shot) hit = &c;
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->collider, shot.GetComponent<BoxCollider>());
    EXPECT_EQ(hit->rigidbody, &Body(shot));
    ASSERT_GT(hit->contactCount, 0);
    EXPECT_GT(hit->GetContact(0).normal.x, 0.9f);
    EXPECT_NEAR(hit->GetContact(0).point.x, -0.5f, 0.05f);
    EXPECT_EQ(hit->GetContact(0).thisCollider, target.GetComponent<BoxCollider>());
    // Launched at 10, the shot may lose speed on the floor before it hits, so only a loose lower
    // bound is checked.
    EXPECT_GT(hit->relativeVelocity.x, 4);
}

TEST_F(PhysicsTest, ACompoundChildsContactReachesItsObjectAndTheBodys) {
    Floor();
    GameObject& body = scene.CreateObject("body");
    body.transform().SetPosition({0, 2, 0});
    auto& bodyLog = body.AddComponent<Recorder>();
    // The body's own object has no collider; both shapes sit on children, so its messages must
    // come through them.
    body.AddComponent<Rigidbody>();
    GameObject& foot = scene.CreateObject("foot", &body.transform());
    foot.transform().SetLocalPosition({0, -0.5f, 0});
    foot.AddComponent<BoxCollider>(Vector3{1, 0.2f, 1});
    auto& footLog = foot.AddComponent<Recorder>();
    GameObject& head = scene.CreateObject("head", &body.transform());
    head.transform().SetLocalPosition({0, 0.5f, 0});
    head.AddComponent<SphereCollider>(0.3f);
    Seconds(2);
    EXPECT_EQ(footLog.CountEnters("floor"), 1);
    EXPECT_EQ(bodyLog.CountEnters("floor"), 1);
    ASSERT_FALSE(footLog.collisions.empty());
    EXPECT_EQ(footLog.collisions[0].GetContact(0).thisCollider, foot.GetComponent<BoxCollider>());
    // The foot's underside is 0.5 + 0.2 / 2 = 0.6 below the body's origin.
    EXPECT_NEAR(Pos(body).y, 0.6f, 0.02f);  // resting on the foot
}

TEST_F(PhysicsTest, ATriggersStayRepeatsWhileABoxRestsInside) {
    Floor();
    // The zone spans y = 0 to 2, so the cube dropped from 4 enters it while falling and comes to
    // rest inside.
    GameObject& zone = Wall("lose", {0, 1, 0}, {3, 2, 3});
    zone.SetTag("lose");
    zone.GetComponent<BoxCollider>()->SetTrigger(true);
    auto& zoneLog = zone.AddComponent<Recorder>();
    GameObject& cube = Cube("cube", {0, 4, 0});
    auto& cubeLog = cube.AddComponent<Recorder>();
    Seconds(1);
    ASSERT_EQ(cubeLog.triggerEnters, std::vector<std::string>{"lose"});
    EXPECT_EQ(zoneLog.triggerEnters, std::vector<std::string>{"cube"});
    EXPECT_TRUE(cubeLog.enters.size() == 1 &&
                cubeLog.enters[0] == "floor");  // a trigger never collides
    // It keeps coming while the box rests, asleep or not.
    const std::size_t before = cubeLog.triggerStays.size();
    Seconds(3);
    ASSERT_TRUE(Body(cube).IsSleeping());
    // Three seconds are 150 fixed steps, and each must bring exactly one stay.
    EXPECT_EQ(cubeLog.triggerStays.size(), before + 150);
    EXPECT_EQ(zoneLog.triggerStays.size(), cubeLog.triggerStays.size());
    EXPECT_TRUE(cubeLog.triggerExits.empty());

    // At x = 6 the cube spans 5.5 to 6.5, well clear of the zone's edge at 1.5. Moving a sleeping
    // body by its transform must still end the overlap.
    cube.transform().SetPosition({6, 0.5f, 0});
    Steps(2);
    EXPECT_EQ(cubeLog.triggerExits, std::vector<std::string>{"lose"});
    EXPECT_EQ(zoneLog.triggerExits, std::vector<std::string>{"cube"});
    EXPECT_EQ(cubeLog.triggerEnters.size(), 1u);
}

TEST_F(PhysicsTest, TriggerMessagesFollowWhoCanReport) {
    // A fixed trigger sees a frozen (kinematic) cube; a fixed wall does not touch it; a
    // trigger on a kinematic coin sees a resting cube.
    Floor();
    GameObject& zone = Wall("zone", {0, 0.5f, 0}, {2, 2, 2});
    zone.GetComponent<BoxCollider>()->SetTrigger(true);
    GameObject& frozen = Cube("frozen", {0, 0.5f, 0});
    Body(frozen).SetKinematic(true);
    auto& frozenLog = frozen.AddComponent<Recorder>();

    GameObject& coin = scene.CreateObject("coin");
    coin.SetTag("coin");
    coin.transform().SetPosition({4, 0.4f, 0});  // just touching the floor
    coin.AddComponent<SphereCollider>(0.4f).SetTrigger(true);
    coin.AddComponent<Rigidbody>().SetKinematic(true);
    auto& coinLog = coin.AddComponent<Recorder>();
    GameObject& cube = Cube("cube", {4, 0.5f, 0});
    auto& cubeLog = cube.AddComponent<Recorder>();
    Steps(3);
    EXPECT_EQ(frozenLog.triggerEnters, std::vector<std::string>{"zone"});
    EXPECT_TRUE(frozenLog.enters.empty());  // kinematic against fixed: no contact
    EXPECT_EQ(cubeLog.triggerEnters, std::vector<std::string>{"coin"});
    // A kinematic trigger reports the fixed floor as well as the cube, and the comparison also
    // fixes their order.
    EXPECT_EQ(coinLog.triggerEnters, (std::vector<std::string>{"floor", "cube"}));
}

TEST_F(PhysicsTest, BothSidesHearTheEnterEvenIfTheFirstDeactivatesTheOther) {
    // A merge: the first cube's handler clears both; the second still gets its call.
    struct Merger : Component {
        int calls = 0;
        void OnCollisionEnter(const Collision& c) override {
            // Counted before the early return, so a call that arrives after the object was
            // switched off still shows in the test.
            ++calls;
            if (!gameObject().activeSelf()) return;
            if (c.gameObject->CompareTag("cube")) {
                c.gameObject->SetActive(false);
                gameObject().SetActive(false);
            }
        }
    };
    GameObject& a = Cube("a", {0, 5, 0});
    // Starts with a gap of 6.5 - 5 - 1 = 0.5 above the first cube and falls onto it, because only
    // the first has its gravity off.
    GameObject& b = Cube("b", {0, 6.5f, 0});
    Body(a).SetUseGravity(false);
    auto& ma = a.AddComponent<Merger>();
    auto& mb = b.AddComponent<Merger>();
    Seconds(1);
    EXPECT_EQ(ma.calls, 1);
    EXPECT_EQ(mb.calls, 1);
    EXPECT_FALSE(a.activeSelf());
    EXPECT_FALSE(b.activeSelf());
    Collider* found[4];
    EXPECT_EQ(Physics::OverlapSphere({0, 5.5f, 0}, 2, found), 0);  // gone from the world at once
}

namespace {
struct TunnelCase {
    const char* name;
    bool restingBox;
    // In units per second. At 200 the box moves 4 units in a 0.02 s step, forty times the thin
    // wall's 0.1, so looking for overlap only at the end of each step would miss the wall.
    float speed;
};
class TunnelTest : public PhysicsTest, public ::testing::WithParamInterface<TunnelCase> {};
}  // namespace

TEST_P(TunnelTest, AFiredBoxNeverPassesThrough) {
    const TunnelCase& c = GetParam();
    Floor();
    GameObject* obstacle;
    if (c.restingBox) {
        obstacle = &Cube("obstacle", {0, 0.5f, 10});
    } else {
        obstacle = &Wall("wall", {0, 1, 10}, {10, 2, 0.1f});
    }
    Wall("back", {0, 1, 20}, {10, 2, 1});  // keeps a pushed box on the board
    GameObject& shot = Cube("shot", {0, 0.5f, 0});
    Seconds(0.2f);
    Body(shot).AddForce({0, 0, c.speed * 50});  // mass 1, one step: dv = F * 0.02
    float maxZ = 0;
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        maxZ = std::max(maxZ, Pos(shot).z);
        // The wall's face is at z = 9.95; the box may sink into it a little, never pass.
        if (!c.restingBox) {
            // The box's front is 0.5 ahead of its centre, so first touch is at 9.45 and this limit
            // lets it sink in by 0.1.
            ASSERT_LT(Pos(shot).z, 9.55f) << "step " << i;
        }
    }
    if (c.restingBox) {
        // The obstacle may be pushed along, so the shot is compared with where the obstacle is
        // now, not with z = 10.
        EXPECT_LT(Pos(shot).z, Pos(*obstacle).z);
    }
    // Guards against an empty pass: a shot that never got near the obstacle would meet the limits
    // above too.
    EXPECT_GT(maxZ, 8.f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, TunnelTest,
                         ::testing::Values(TunnelCase{"ThinWallAt20", false, 20},
                                           TunnelCase{"ThinWallAt200", false, 200},
                                           TunnelCase{"RestingBoxAt20", true, 20},
                                           TunnelCase{"RestingBoxAt150", true, 150}),
                         [](const auto& info) { return std::string(info.param.name); });
