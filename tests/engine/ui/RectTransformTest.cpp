/*
 * Checks how anchors, pivot, position and size delta resolve to rectangles, from a single control
 * up to the scaled root canvas. The tests build objects in the UiScene fixture, set layout fields
 * and read the result back through canvasRect, screenRect, rect or the offset getters, with no
 * frame run in between. Canvas space has y up and screen space has y down, so vertical offsets
 * change sign between the two. Unless a test changes the screen, the root canvas measures 1080 by
 * 1920.
 */
#include <cmath>

#include "UiFixture.h"

namespace {

using namespace uitest;

constexpr float kEps = 1e-3f;

void ExpectRect(const Rect& r, Rect want, const char* what) {
    // The label goes into the failure text, because the four checks below read the same for every
    // case.
    SCOPED_TRACE(what);
    EXPECT_NEAR(r.x, want.x, kEps);
    EXPECT_NEAR(r.y, want.y, kEps);
    EXPECT_NEAR(r.width, want.width, kEps);
    EXPECT_NEAR(r.height, want.height, kEps);
}

struct RectCase {
    const char* name;
    // The size is the anchor span times the parent size, plus sizeDelta; the pivot point lies at
    // the pivot's share of that span, plus anchoredPosition. In the stretched case the width is
    // 1080 - 40 = 1040, the pivot point 540 - 10 = 530 and the left edge 530 - 0.5 * 1040 = 10.
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect canvas;  // expected, inside the 1080 × 1920 root canvas
};

using RectTransformTest = UiScene;

TEST_F(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheRectangle) {
    // The last case hangs from its lower-right corner: its anchors run from 270 to 810 across, so
    // the right edge is 810 + 10 = 820 and the left edge 820 - 540 = 280.
    const RectCase cases[] = {
        {"centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         {440, 910, 200, 100}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 50}, {20, 1840, 100, 50}},
        {"stretched with offsets",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-10, -10},
         {-40, -60},
         {10, 20, 1040, 1860}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 100}, {-100, 80}, {50, 100, 980, 80}},
        {"span with a corner pivot",
         {0.25f, 0.25f},
         {0.75f, 0.75f},
         {1, 0},
         {10, 10},
         {0, 0},
         {280, 490, 540, 960}},
    };
    // Rectangles of earlier cases stay under the canvas. Siblings must not influence each other,
    // so the cases remain independent.
    for (const RectCase& c : cases) {
        GameObject& go = scene.CreateObject(c.name, &canvasObject->transform());
        auto& rt = go.AddComponent<RectTransform>();
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.anchoredPosition = c.anchoredPosition;
        rt.sizeDelta = c.sizeDelta;
        const Rect r = rt.canvasRect();
        ExpectRect(r, c.canvas, c.name);
        // The corners sit at their anchors plus the offsets.
        const Vector2 parent{1080, 1920};
        // For the centre case offsetMin has to come out as (-100, -50), since 0.5 * 1080 - 100
        // gives the left edge at 440.
        EXPECT_NEAR(r.x, c.anchorMin.x * parent.x + rt.offsetMin().x, kEps) << c.name;
        EXPECT_NEAR(r.y, c.anchorMin.y * parent.y + rt.offsetMin().y, kEps) << c.name;
        EXPECT_NEAR(r.xMax(), c.anchorMax.x * parent.x + rt.offsetMax().x, kEps) << c.name;
        EXPECT_NEAR(r.yMax(), c.anchorMax.y * parent.y + rt.offsetMax().y, kEps) << c.name;
        // The local rectangle is the same size, around the pivot.
        EXPECT_NEAR(rt.rect().x, -c.pivot.x * c.canvas.width, kEps) << c.name;
        EXPECT_NEAR(rt.rect().height, c.canvas.height, kEps) << c.name;
    }
}

TEST_F(RectTransformTest, SettingOneCornerKeepsTheOther) {
    auto& rt = MakeRect("panel", {0, 0}, {100, 100});
    // Offsets are measured from the anchors, so the anchors are set first. Both corners are then
    // given, which replaces the 100 × 100 size from MakeRect.
    rt.SetAnchors({0.2f, 0.1f}, {0.6f, 0.9f});
    // An off-centre pivot makes a resize shift both edges unless the anchored position is
    // corrected too, so a setter that skipped that correction would fail here.
    rt.pivot = {0.3f, 0.8f};
    rt.SetOffsetMin({15, -25});
    rt.SetOffsetMax({-5, 40});
    const Rect before = rt.canvasRect();
    EXPECT_NEAR(before.x, 0.2f * 1080 + 15, kEps);
    EXPECT_NEAR(before.yMax(), 0.9f * 1920 + 40, kEps);

    // The left edge moves from 216 + 15 = 231 to 216 - 35 = 181, while the right edge has to stay
    // at 648 - 5 = 643.
    rt.SetOffsetMin({-35, 5});
    const Rect after = rt.canvasRect();
    EXPECT_NEAR(after.xMax(), before.xMax(), kEps);
    EXPECT_NEAR(after.yMax(), before.yMax(), kEps);
    EXPECT_NEAR(after.x, 0.2f * 1080 - 35, kEps);
    EXPECT_NEAR(after.y, 0.1f * 1920 + 5, kEps);
    EXPECT_NEAR(rt.offsetMin().x, -35, kEps);
    EXPECT_NEAR(rt.offsetMax().y, 40, kEps);
}

// The HUD's level bar: stretched between its anchors, emptied to the size delta captured at
// start, grown by setting the size delta to (1 - p) of it and pinning the lower-left offset,
// and snapped full when p is within 0.001 of 1.
struct BarCase {
    float pivotX;
    float progress;
    // Expected width in canvas units, out of the holder's 600. With the pivot at the left it is
    // 600 * progress, apart from the snap near 1.
    float width;
};

TEST_F(RectTransformTest, LevelProgressBarFollowsItsSizeDelta) {
    const BarCase cases[] = {
        {0, 0, 0},         {0, 0.25f, 150},   {0, 0.5f, 300},  {0, 0.998f, 598.8f},
        {0, 0.9995f, 600}, {0, 1, 600},       {0, 1.25f, 750},  // not clamped
        {0.5f, 0, 0},      {0.5f, 0.5f, 150}, {0.5f, 1, 600},   // a centred pivot grows unevenly
    };
    for (const BarCase& c : cases) {
        auto& holder = MakeRect("holder", {0, 0}, {600, 40});
        GameObject& barObject = scene.CreateObject("bar", &holder.transform());
        auto& bar = barObject.AddComponent<RectTransform>();
        bar.SetAnchors({0, 0}, {1, 1});
        bar.pivot = {c.pivotX, 0.5f};
        bar.SetOffsetMin({0, 0});
        bar.SetOffsetMax({-600, 0});
        // Offsets of 0 and -600 leave a size delta of -600, which cancels the 600 that the anchors
        // span. It is copied here because the field is overwritten below.
        const Vector2 minSizeDelta = bar.sizeDelta;
        const Vector2 defaultOffsetMin = bar.offsetMin();

        // At progress 0.25 the delta becomes 0.75 * -600 = -450, leaving a width of 150. Past 1 it
        // turns positive: 1.25 gives +150 and a width of 750.
        bar.sizeDelta = {(1 - c.progress) * minSizeDelta.x, 0};
        // With pivot 0.5 and progress 0.5, the new delta of -300 around the unchanged position
        // -300 puts the offsets at -150 and -450. Pinning the left one to 0 keeps the right one at
        // -450, so the width is 150 and not 300.
        bar.SetOffsetMin(defaultOffsetMin);
        // Without the snap a centred pivot would stop at 300 for progress 1. At 0.998 the
        // difference is 0.002, so the bar stays at 598.8.
        if (std::fabs(c.progress - 1) < 0.001f) bar.SetOffsetMax({0, 0});

        const Rect r = bar.canvasRect();
        const Rect h = holder.canvasRect();
        SCOPED_TRACE(testing::Message() << "pivot " << c.pivotX << " progress " << c.progress);
        EXPECT_NEAR(r.width, c.width, 0.01f);
        EXPECT_NEAR(r.x, h.x, 0.01f);  // the bar grows from the left end
        EXPECT_NEAR(r.height, 40, kEps);
    }
}

TEST_F(RectTransformTest, CanvasScalesFromThePortraitReference) {
    struct ScaleCase {
        Vector2 screen;
        // 0 follows the width ratio and 1 the height ratio; values between blend them
        // geometrically.
        float match;
        float scale;
    };
    // On 1080 × 2340 the ratios are 1 and 1.21875, so a match of 0.5 gives the square root, about
    // 1.104. On the screens of the reference shape both ratios agree and the match has no effect.
    const ScaleCase cases[] = {
        {{540, 960}, 0.5f, 0.5f},           {{1080, 1920}, 0.5f, 1},
        {{1440, 2560}, 0.5f, 4.f / 3},      {{1080, 2340}, 0.f, 1},
        {{1080, 2340}, 1.f, 2340.f / 1920}, {{1080, 2340}, 0.5f, std::sqrt(2340.f / 1920)},
    };
    // Created once, outside the loop, so the same control has to follow each change of screen and
    // match.
    auto& button = MakeRect("button", {100, -200}, {300, 120});
    for (const ScaleCase& c : cases) {
        ui.SetScreenSize(c.screen);
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
        const Vector2 size = canvas->canvasSize();
        EXPECT_NEAR(size.x * c.scale, c.screen.x, 0.01f);
        EXPECT_NEAR(size.y * c.scale, c.screen.y, 0.01f);
        // A centred control stays centred and keeps its size in reference units.
        const Rect s = button.screenRect();
        EXPECT_NEAR(s.center().x, c.screen.x / 2 + 100 * c.scale, 0.01f);
        // The button lies 200 units below the centre, which adds to y on screen: at 540 × 960 its
        // centre is (320, 580).
        EXPECT_NEAR(s.center().y, c.screen.y / 2 + 200 * c.scale, 0.01f);
        EXPECT_NEAR(s.width, 300 * c.scale, 0.01f);
    }
}

TEST_F(RectTransformTest, ChildrenFollowParentScaleAndEdgePlacement) {
    auto& panel = MakeRect("panel", {0, 0}, {400, 400});
    // Scaling works around the panel's pivot, its centre, so the panel covers 440 to 640 across
    // and 860 to 1060 up in canvas space.
    panel.transform().SetLocalScale({0.5f, 0.5f, 1});
    GameObject& childObject = scene.CreateObject("child", &panel.transform());
    auto& child = childObject.AddComponent<RectTransform>();
    // Insets and sizes are in the panel's own units and get halved with it. The top edge is 1060 -
    // 5 = 1055 and the bottom edge 1055 - 50 = 1005; the left edge is 440 + 10 = 450.
    child.SetInsetAndSizeFromParentEdge(RectEdge::Top, 10, 100);
    child.SetInsetAndSizeFromParentEdge(RectEdge::Left, 20, 50);
    // Parent: 400 × 400 around (540, 960), drawn at half size.
    ExpectRect(child.canvasRect(), {540 - 100 + 10, 960 + 100 - 5 - 50, 25, 50}, "scaled child");
    child.SetSizeWithCurrentAnchors(RectAxis::Vertical, 60);
    // rect() is local, so the parent's half scale does not show in it.
    EXPECT_NEAR(child.rect().height, 60, kEps);

    // A nested canvas lays out inside its parent like any other rectangle.
    GameObject& window = MakeCanvas("window", 5, &canvasObject->transform());
    // Stretching is needed because a new rectangle is pinned to the centre; it makes the window
    // take the root's full size.
    window.GetComponent<RectTransform>()->Stretch();
    EXPECT_FALSE(window.GetComponent<Canvas>()->isRootCanvas());
    EXPECT_EQ(&window.GetComponent<Canvas>()->rootCanvas(), canvas);
    ExpectRect(window.GetComponent<RectTransform>()->canvasRect(), {0, 0, 1080, 1920}, "window");
}

}  // namespace
