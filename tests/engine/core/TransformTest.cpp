/*
 * Checks how transforms combine through parents, what reparenting does to a pose, the order of
 * children, and Euler conversion. Each transform test builds a small hierarchy in its own scene,
 * changes local or world values and compares the resulting poses, within a small tolerance on each
 * axis.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"

using namespace engine;

namespace {
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(TransformTest, WorldPoseComposesThroughParents) {
    Scene scene;
    Transform& board = scene.CreateObject("board").transform();
    Transform& cube = scene.CreateObject("cube", &board).transform();
    board.SetLocalPosition({0, 0, 10});
    board.SetLocalRotation(Quaternion::Euler(0, 90, 0));
    board.SetLocalScale({2, 2, 2});
    cube.SetLocalPosition({1, 0, 0});
    // Scale comes first, then rotation, then position: (1,0,0) becomes (2,0,0), then (0,0,-2),
    // then (0,0,8).
    ExpectNear(cube.position(), {0, 0, 8});  // +x turned to -z by the yaw, doubled
    uint32_t v = cube.version();
    board.SetLocalPosition({0, 0, 0});  // moving the parent moves the child
    // The child's version grows although only its parent was changed, so it can be used to notice
    // inherited movement.
    EXPECT_GT(cube.version(), v);
    ExpectNear(cube.position(), {0, 0, -2});
    cube.SetPosition({3, 4, 5});
    ExpectNear(cube.position(), {3, 4, 5});
    ExpectNear(board.InverseTransformPoint(board.TransformPoint({1, 2, 3})), {1, 2, 3});
}

TEST(TransformTest, ReparentingKeepsOrMovesTheWorldPose) {
    Scene scene;
    Transform& a = scene.CreateObject("a").transform();
    Transform& b = scene.CreateObject("b").transform();
    Transform& c = scene.CreateObject("c").transform();
    a.SetPosition({5, 0, 0});
    c.SetPosition({1, 1, 1});
    // By default the world pose is kept and the local one recomputed: 1 - 5 gives the local x of
    // -4.
    c.SetParent(&a);
    ExpectNear(c.position(), {1, 1, 1});
    ExpectNear(c.localPosition(), {-4, 1, 1});
    // With false the local pose is kept instead. b sits at the origin, so the old local (-4,1,1)
    // becomes the world position.
    c.SetParent(&b, false);
    ExpectNear(c.position(), {-4, 1, 1});
    EXPECT_EQ(a.childCount(), 0);
    // Cycles are refused.
    LogCapture log;
    // c is already a child of b, so this would close a loop; b keeps its null parent and a message
    // is logged.
    b.SetParent(&c);
    EXPECT_EQ(b.parent(), nullptr);
    EXPECT_TRUE(log.Contains("own child"));
}

TEST(TransformTest, ChildrenKeepTheirOrder) {
    Scene scene;
    Transform& p = scene.CreateObject("p").transform();
    for (const char* n : {"x", "y", "z"})
        scene.CreateObject(n, &p);
    p.GetChild(2)->SetAsFirstSibling();
    EXPECT_EQ(p.GetChild(0)->gameObject().name(), "z");
    EXPECT_EQ(p.GetChild(1)->gameObject().name(), "x");
    EXPECT_EQ(p.GetChild(3), nullptr);
    // Moving z to the front shifts the others back, giving z, x, y.
    EXPECT_EQ(p.Find("y")->GetSiblingIndex(), 2);
    EXPECT_EQ(p.Find("nope"), nullptr);
}

TEST(QuaternionTest, EulerRoundTrips) {
    for (Vector3 e : {Vector3{10, 20, 30}, Vector3{0, 270, 0}, Vector3{350, 5, 90}}) {
        Quaternion q = Quaternion::Euler(e);
        // Compares a rotated vector and not the angles, since different Euler triples can describe
        // the same rotation.
        ExpectNear(Quaternion::Euler(q.EulerAngles()) * Vector3{1, 2, 3}, q * Vector3{1, 2, 3});
    }
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3{0, 0, 1}, {1, 0, 0});
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3{0, 0, 1}, {0, -1, 0});
}
