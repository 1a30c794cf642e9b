/*
 * Checks how raw pointer events become drags, releases, back presses and swipes. The fixture joins
 * a scene, a headless driver and an input system, and its listeners store the drags and releases
 * in vectors. A test feeds pointer events, runs a frame through the driver and only then compares
 * what the listeners collected.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Core.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {

struct InputTest : ::testing::Test {
    // Members initialise in declaration order, and both the driver and the input system are built
    // from scene, so it must stay first.
    Scene scene;
    HeadlessDriver driver{scene};
    InputSystem& input = scene.AddSystem<InputSystem>();
    std::vector<Vector2> drags;
    std::vector<Finger> ups;

    InputTest() {
        input.dragged.AddListener([this](Vector2 d) { drags.push_back(d); });
        input.fingerUp.AddListener([this](const Finger& f) { ups.push_back(f); });
    }
    void Feed(PointerPhase phase, float x, float y, double t = 0) {
        input.Feed({phase, {x, y}, t});
    }
};

TEST_F(InputTest, DragReportsMovementPerFrameAndBeforeTheRelease) {
    Feed(PointerPhase::Down, 100, 500);
    driver.RunFrame();
    Feed(PointerPhase::Move, 110, 500);
    Feed(PointerPhase::Move, 130, 490);
    driver.RunFrame();
    driver.RunFrame();  // held still
    Feed(PointerPhase::Move, 125, 490);
    Feed(PointerPhase::Up, 120, 495);
    driver.RunFrame();
    driver.RunFrame();  // released: nothing more

    // One entry per frame with the pointer down: the press gives {0, 0}, the two moves merge into
    // 130 - 100 = 30 and 490 - 500 = -10, the held frame adds another zero, and the last runs from
    // (130, 490) to the release point (120, 495).
    std::vector<Vector2> expected{{0, 0}, {30, -10}, {0, 0}, {-10, 5}};
    EXPECT_EQ(drags, expected);
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(ups[0].screenPosition, Vector2(120, 495));
    EXPECT_EQ(ups[0].startScreenPosition, Vector2(100, 500));
    EXPECT_FALSE(input.IsPointerDown());
}

TEST_F(InputTest, ReleaseKnowsWhetherItIsOverTheUi) {
    input.SetOverUiTest([](Vector2 p) { return p.y > 900; });  // a bottom bar of buttons
    Feed(PointerPhase::Down, 50, 100);
    Feed(PointerPhase::Up, 50, 950);
    Feed(PointerPhase::Down, 50, 950);
    Feed(PointerPhase::Up, 50, 100);
    driver.RunFrame();
    ASSERT_EQ(ups.size(), 2u);
    EXPECT_TRUE(ups[0].isOverGui);
    EXPECT_FALSE(ups[0].startedOverGui);
    EXPECT_FALSE(ups[1].isOverGui);
    EXPECT_TRUE(ups[1].startedOverGui);
    // Only the stroke that began off the UI aims.
    EXPECT_EQ(drags, std::vector<Vector2>{Vector2(0, 850)});
}

TEST_F(InputTest, OnePointerCancelAndBackKey) {
    int backs = 0;
    input.backPressed.AddListener([&] { ++backs; });
    Feed(PointerPhase::Down, 10, 10);
    Feed(PointerPhase::Down, 300, 300);  // a second finger does not take over
    Feed(PointerPhase::Move, 20, 10);
    Feed(PointerPhase::Cancel, 20, 10);  // the system took the touch: no release
    Feed(PointerPhase::Up, 20, 10);
    input.FeedBack();
    driver.RunFrame();
    EXPECT_TRUE(ups.empty());
    // The move from x = 10 to 20 before the cancel still counts as a drag, and the second finger
    // at (300, 300) adds nothing.
    EXPECT_EQ(drags, std::vector<Vector2>{Vector2(10, 0)});
    EXPECT_EQ(backs, 1);
    EXPECT_TRUE(input.WasBackPressedThisFrame());
    driver.RunFrame();
    EXPECT_FALSE(input.WasBackPressedThisFrame());
}

TEST_F(InputTest, SwipeDetectorsMatchDirectionDistanceAndSpeed) {
    struct Case {
        const char* name;
        Vector2 from, to;
        double seconds;
        bool left, right;
    };
    // Quick left covers about 201 units in 0.2 s; too slow covers 300 but takes 0.8 s. The 40
    // degree case moves 100 sideways and 84 vertically, so sideways still dominates, whereas
    // mostly vertical has 60 against 200.
    const Case cases[] = {
        {"quick left", {400, 500}, {200, 520}, 0.2, true, false},
        {"quick right", {100, 500}, {300, 450}, 0.2, false, true},
        {"too short", {100, 500}, {150, 500}, 0.1, false, false},
        {"too slow", {100, 500}, {400, 500}, 0.8, false, false},
        {"mostly vertical", {100, 500}, {160, 300}, 0.2, false, false},
        {"diagonal at 40 degrees", {100, 500}, {200, 416}, 0.2, false, true},
    };
    GameObject& go = scene.CreateObject("swipes");
    auto& left = go.AddComponent<SwipeDetector>(SwipeDirection::Left);
    auto& right = go.AddComponent<SwipeDetector>(SwipeDirection::Right);
    int lefts = 0, rights = 0;
    left.swiped.AddListener([&](const Finger&) { ++lefts; });
    right.swiped.AddListener([&](const Finger&) { ++rights; });
    double t = 10;
    for (const Case& c : cases) {
        lefts = rights = 0;
        Feed(PointerPhase::Down, c.from.x, c.from.y, t);
        Feed(PointerPhase::Up, c.to.x, c.to.y, t + c.seconds);
        // Five seconds between strokes keeps each case's timestamps clear of the last, as the
        // longest stroke lasts 0.8 s.
        t += 5;
        driver.RunFrame();
        EXPECT_EQ(lefts, c.left ? 1 : 0) << c.name;
        EXPECT_EQ(rights, c.right ? 1 : 0) << c.name;
    }

    // A deactivated detector hears nothing (a closed window's swipes).
    go.SetActive(false);
    lefts = 0;
    Feed(PointerPhase::Down, 400, 500, t);
    Feed(PointerPhase::Up, 100, 500, t + 0.1);
    driver.RunFrame();
    EXPECT_EQ(lefts, 0);
}

}  // namespace
