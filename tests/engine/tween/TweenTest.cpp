/*
 * Checks tweens by counting frames: the tests start tweens on a transform or a setter, step a
 * headless driver at 60 frames a second, and compare the result with values worked out by hand.
 * Thirty frames are half a second, and the expected positions follow from that and the durations.
 * Landing points are mostly compared exactly, midway values with a tolerance. The scene and its
 * animated object come from the fixture, which is built anew for each test.
 */
#include <functional>

#include "TweenFixture.h"

using namespace engine;
using tween_test::ExpectNear;
using tween_test::TweenFixture;

using TweenTest = TweenFixture;

// The play lasts 1 s, so it takes 30 + 29 + 1 = 60 frames; the 120 frames run at time scale 0 add
// nothing. OutQuad gives 0.75 at half time, so x is near 1 + 3 × 0.75 = 3.25, above the 2.5 of a
// linear move.
TEST_F(TweenTest, MoveEndsExactlyAtItsDurationInScaledTime) {
    transform.SetPosition({1, 2, 3});
    int completed = 0;
    Tween t = Tweens::Move(transform, {4, -2, 0.5f}, 1.f).OnComplete([&] { ++completed; });
    Frames(30);
    const Vector3 half = transform.position();
    EXPECT_GT(half.x, 2.5f);  // OutQuad by default: past half way at half time
    Time::SetTimeScale(0);
    Frames(120);
    EXPECT_EQ(transform.position(), half);  // a stopped clock holds it
    Time::SetTimeScale(1);
    Frames(29);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(t.IsActive());
    Frames(1);
    EXPECT_EQ(transform.position(), (Vector3{4, -2, 0.5f}));  // exactly, not nearly
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());
    // Moves the object after the end: a finished tween must neither pull it back to the target nor
    // report completion again.
    transform.SetPosition({0, 0, 0});
    Frames(10);
    EXPECT_EQ(transform.position(), (Vector3{0, 0, 0}));
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, UnscaledTweenRunsWhileTimeIsStopped) {
    Tween t = Tweens::Scale(transform, 2.f, 0.5f).SetUnscaledTime();
    Time::SetTimeScale(0);
    // These 30 frames are the whole 0.5 s, counted although scaled time stands still.
    Frames(30);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(transform.localScale(), (Vector3{2, 2, 2}));
}

// The delay takes 30 frames, so the play starts from x = 4, set after frame 20, and frame 45 is
// half way: 4 + (10 - 4) × 0.5 = 7. A start value read at creation would give 5, outside the
// tolerance, which allows for one frame's step of 0.2. The 65 frames in all pass the end at frame
// 60.
TEST_F(TweenTest, DelayWaitsAndStartValuesAreReadWhenPlayBegins) {
    Tweens::MoveX(transform, 10.f, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
    Frames(20);
    EXPECT_EQ(transform.position().x, 0.f);
    transform.SetPosition({4, 1, 0});  // moved by someone else before the tween starts
    Frames(25);                        // 0.25 s into the play
    EXPECT_NEAR(transform.position().x, 7.f, 0.25f);
    EXPECT_EQ(transform.position().y, 1.f);
    Frames(20);
    EXPECT_EQ(transform.position().x, 10.f);
}

// Every kind lands exactly on its target; per-axis moves leave the other axes to others.
TEST_F(TweenTest, EachKindLandsOnItsTarget) {
    // start launches a tween on a new child and check runs 30 frames later, so a case must last no
    // more than 0.5 s.
    struct Case {
        const char* name;
        std::function<void(Transform&)> start;
        std::function<void(Transform&)> check;
    };
    const Case cases[] = {
        {"Move",
         [](Transform& t) {
             Tweens::Move(t, {1, 2, 3}, 0.5f);
         },
         [](Transform& t) {
             EXPECT_EQ(t.position(), (Vector3{1, 2, 3}));
         }},
        {"MoveY keeps x and z",
         [](Transform& t) {
             t.SetPosition({5, 0, 6});
             Tweens::MoveY(t, 4.f, 0.5f);
         },
         [](Transform& t) {
             EXPECT_EQ(t.position(), (Vector3{5, 4, 6}));
         }},
        {"MoveZ", [](Transform& t) { Tweens::MoveZ(t, -25.f, 0.5f).SetEase(Ease::Linear); },
         [](Transform& t) {
             EXPECT_EQ(t.position(), (Vector3{0, 0, -25}));
         }},
        {"LocalMoveX under a moved parent",
         [](Transform& t) {
             // The parent's 10 and the local target 2 make 12 in world space. The local value is
             // compared exactly, the world one, which is derived through the parent, with a
             // tolerance.
             t.parent()->SetPosition({10, 0, 0});
             Tweens::LocalMoveX(t, 2.f, 0.5f);
         },
         [](Transform& t) {
             EXPECT_EQ(t.localPosition(), (Vector3{2, 0, 0}));
             ExpectNear(t.position(), {12, 0, 0});
         }},
        {"Scale uniform",
         [](Transform& t) { Tweens::Scale(t, 0.1f, 0.5f).SetEase(Ease::OutBounce); },
         [](Transform& t) {
             EXPECT_EQ(t.localScale(), (Vector3{0.1f, 0.1f, 0.1f}));
         }},
        {"Scale vector",
         [](Transform& t) {
             Tweens::Scale(t, Vector3{1, 2, 3}, 0.5f);
         },
         [](Transform& t) {
             EXPECT_EQ(t.localScale(), (Vector3{1, 2, 3}));
         }},
        {"LocalRotate with overshoot",
         [](Transform& t) {
             Tweens::LocalRotate(t, {0, 0, -45}, 0.5f).SetEase(Ease::OutBack);
         },
         [](Transform& t) {
             // Compared by angle, since a quaternion and its negative stand for the same rotation.
             EXPECT_LT(Quaternion::Angle(t.localRotation(), Quaternion::Euler(0, 0, -45)), 0.01f);
         }},
        {"Jump",
         [](Transform& t) {
             Tweens::Jump(t, {3, 0.2f, 4}, 3.f, 2, 0.5f);
         },
         [](Transform& t) {
             EXPECT_EQ(t.position(), (Vector3{3, 0.2f, 4}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new pair for each case keeps the positions and tweens of earlier cases out of it.
        GameObject& parent = scene.CreateObject("parent");
        GameObject& child = scene.CreateObject("child", &parent.transform());
        c.start(child.transform());
        Frames(30);
        c.check(child.transform());
    }
}

TEST_F(TweenTest, ValueTweenCallsItsSetterAndDiesWithItsOwner) {
    GameObject& owner = scene.CreateObject("label");
    float alpha = -1;
    int calls = 0;
    Tweens::To(&owner, 1.f, 0.f, 1.f, [&](float v) {
        alpha = v;
        ++calls;
    }).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(alpha, 0.5f, 1e-3f);
    scene.Destroy(&owner);
    Frames(1);  // destroyed at the end of this frame
    // Counted only after that frame, because the owner still exists during it and the setter may
    // run once more.
    const int before = calls;
    Frames(60);
    EXPECT_EQ(calls, before);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, LoopsPlayTheirCountWithRestartAndYoyo) {
    struct Case {
        int loops;
        LoopType type;
        int frames;  // at 60 per second, duration 0.5 s
        float x;
        bool active;
    };
    // One play takes 30 frames, so frames / 30 gives the plays done: 45 is one and a half, 615 is
    // twenty and a half. In a yoyo the even-numbered plays run backwards.
    const Case cases[] = {
        {2, LoopType::Yoyo, 45, 0.5f, true},       // half way back
        {2, LoopType::Yoyo, 60, 0.f, false},       // an even count ends at the start
        {3, LoopType::Yoyo, 90, 1.f, false},       // an odd count at the end
        {2, LoopType::Restart, 45, 0.5f, true},    // half way through the second play
        {2, LoopType::Restart, 60, 1.f, false},    // ends at the end
        {-1, LoopType::Yoyo, 630, 1.f, true},      // endless: 21 plays, so at the far end
        {-1, LoopType::Restart, 615, 0.5f, true},  // endless: half way through the 21st
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.loops << (c.type == LoopType::Yoyo ? " yoyo" : " restart") << " after "
                     << c.frames << " frames");
        GameObject& go = scene.CreateObject("looping");
        int completed = 0;
        Tween t = Tweens::MoveX(go.transform(), 1.f, 0.5f)
                      .SetEase(Ease::Linear)
                      .SetLoops(c.loops, c.type)
                      .OnComplete([&] { ++completed; });
        Frames(c.frames);
        EXPECT_NEAR(go.transform().position().x, c.x, 1e-3f);
        EXPECT_EQ(t.IsActive(), c.active);
        // Completion is reported once, after the last loop, not after each play.
        EXPECT_EQ(completed, c.active ? 0 : 1);
        // Ends the endless cases here, because their callback refers to completed, which goes out
        // of scope with this pass.
        t.Kill();
    }
}

TEST_F(TweenTest, JumpArcsAboveTheLineAndLandsOnTarget) {
    transform.SetPosition({0, 1, 0});
    // The height is added to the straight line from start to target: at half time x is 2 and y is
    // 1 + 3 = 4.
    Tweens::Jump(transform, {4, 1, 0}, 3.f, 1, 1.f).SetEase(Ease::Linear);
    Frames(30);
    ExpectNear(transform.position(), {2, 4, 0}, 1e-3f);  // the top of the one arc
    Frames(30);
    EXPECT_EQ(transform.position(), (Vector3{4, 1, 0}));

    transform.SetPosition({0, 0, 0});
    // Two arcs share the second, 30 frames each: the first peaks at frame 15, a quarter of the way
    // along z, and is back on the line at frame 30.
    Tweens::Jump(transform, {0, 0, 8}, 2.f, 2, 1.f).SetEase(Ease::Linear);
    Frames(15);
    ExpectNear(transform.position(), {0, 2, 2}, 1e-3f);  // top of the first arc
    Frames(15);
    ExpectNear(transform.position(), {0, 0, 4}, 1e-3f);  // between the arcs, on the line
    Frames(30);
    EXPECT_EQ(transform.position(), (Vector3{0, 0, 8}));
}

TEST_F(TweenTest, FastRotationTakesTheShortWayAndBeyond360TurnsFully) {
    transform.SetLocalEulerAngles({0, 0, 170});
    // The short way from 170 to -170 is 20 degrees, with 180 in its middle; the long way of 340
    // would be at 0 by then.
    Tweens::LocalRotate(transform, {0, 0, -170}, 1.f).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(transform.localEulerAngles().z, 180.f, 0.1f);  // through 180, not through 0

    GameObject& coin = scene.CreateObject("coin");
    // A full turn ends in the orientation it starts from, so the shortest way would be no motion
    // at all. Frames 15, 45 and 75 are 0.25, 0.75 and 1.25 turns, hence 90, 270 and 90 again.
    Tweens::LocalRotate(coin.transform(), {0, 360, 0}, 1.f, RotateMode::Beyond360)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Restart);
    Frames(15);
    EXPECT_NEAR(coin.transform().localEulerAngles().y, 90.f, 0.1f);
    Frames(30);
    EXPECT_NEAR(coin.transform().localEulerAngles().y, 270.f, 0.1f);
    Frames(30);  // into the second turn
    EXPECT_NEAR(coin.transform().localEulerAngles().y, 90.f, 0.1f);
}

// Both are set to loop endlessly but take no time, so they must end after a single pass; repeating
// until time was used up would never finish.
TEST_F(TweenTest, ZeroLengthTweensAndSequencesEndOnTheirFirstUpdate) {
    int calls = 0;
    Tween scale = Tweens::Scale(transform, 2.f, 0.f).SetLoops(-1, LoopType::Yoyo);
    Sequence seq = Tweens::CreateSequence().AppendCallback([&] { ++calls; }).SetLoops(-1);
    Frames(1);
    EXPECT_EQ(transform.localScale(), (Vector3{2, 2, 2}));
    EXPECT_FALSE(scale.IsActive());
    EXPECT_FALSE(seq.IsActive());
    Frames(5);
    EXPECT_EQ(calls, 1);
}
