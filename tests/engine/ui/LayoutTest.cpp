/*
 * Tests vertical layout groups and the scrolling column built on them. The layout tests set up
 * rectangles, force a rebuild or run a frame, and compare edges and sizes with sums of paddings,
 * heights and gaps. The scroll tests share a fixture with a viewport over a taller column of rows,
 * drag it with pointer events and measure how far the content has moved. Heights in canvas
 * rectangles grow upwards, so the first child of a column has the largest yMax.
 */
#include "UiFixture.h"

namespace {

using namespace uitest;

using LayoutTest = UiScene;

// The results are sums of floats, so they are compared with this tolerance.
constexpr float kEps = 1e-3f;

// A child of the given height (and width) with a centred pivot.
RectTransform& Child(UiScene& s, RectTransform& parent, const std::string& name, float width,
                     float height) {
    // The zero position has no effect in a column, which places its children itself.
    return s.MakeRect(name, {0, 0}, {width, height}, &parent.transform());
}

TEST_F(LayoutTest, ColumnStacksActiveChildrenTopDown) {
    auto& column = MakeRect("column", {0, 0}, {600, 1000});
    auto& group = column.gameObject().AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom, as the sums below show.
    group.padding = {15, 25, 20, 30};
    group.spacing = 10;
    RectTransform& a = Child(*this, column, "a", 200, 100);
    RectTransform& hidden = Child(*this, column, "hidden", 200, 500);
    RectTransform& b = Child(*this, column, "b", 300, 50);
    RectTransform& c = Child(*this, column, "c", 100, 80);
    hidden.gameObject().SetActive(false);
    ForceRebuildLayout(column);

    const float top = column.canvasRect().yMax(), left = column.canvasRect().x;
    EXPECT_NEAR(a.canvasRect().yMax(), top - 20, kEps);
    EXPECT_NEAR(b.canvasRect().yMax(), top - 20 - 100 - 10, kEps)
        << "the inactive child takes no room";
    EXPECT_NEAR(c.canvasRect().yMax(), top - 20 - 100 - 10 - 50 - 10, kEps);
    EXPECT_NEAR(a.canvasRect().x, left + 15, kEps);
    EXPECT_NEAR(b.canvasRect().width, 300, kEps) << "widths are kept";
    // The second 20 is the two gaps of 10 between three active children; the total is 300.
    EXPECT_NEAR(group.contentHeight(), 20 + 100 + 50 + 80 + 20 + 30, kEps);

    group.childAlignment = TextAnchor::UpperCenter;
    group.childControlWidth = true;
    group.fitHeightToContent = true;
    // Applies the new settings at once. The column shrinks from 1000 to 300 around its centre, so
    // the top edge read earlier no longer holds after this.
    group.SetLayout();
    EXPECT_NEAR(c.canvasRect().width, 600 - 15 - 25, kEps) << "stretched to the inner width";
    EXPECT_NEAR(column.rect().height, 300, kEps) << "the column fits its children";
    EXPECT_NEAR(column.canvasRect().center().y, 960, kEps) << "growing around its pivot";

    // Changes are picked up at the end of the frame.
    hidden.gameObject().SetActive(true);
    driver.RunFrame();
    // The child shown again brings its 500 and one more gap.
    EXPECT_NEAR(column.rect().height, 300 + 500 + 10, kEps);
}

TEST_F(LayoutTest, NestedColumnsSettleInOnePass) {
    auto& outer = MakeRect("outer", {0, 0}, {800, 100});
    auto& outerGroup = outer.gameObject().AddComponent<VerticalLayoutGroup>();
    outerGroup.fitHeightToContent = true;
    outerGroup.childControlWidth = true;
    outerGroup.spacing = 20;
    RectTransform& header = Child(*this, outer, "header", 100, 60);
    RectTransform& inner = Child(*this, outer, "inner", 100, 10);
    auto& innerGroup = inner.gameObject().AddComponent<VerticalLayoutGroup>();
    innerGroup.fitHeightToContent = true;
    innerGroup.childControlWidth = true;
    RectTransform& tile1 = Child(*this, inner, "tile1", 50, 200);
    RectTransform& tile2 = Child(*this, inner, "tile2", 50, 200);
    RectTransform& footer = Child(*this, outer, "footer", 100, 40);

    // One call on the outer column has to settle both levels although they depend on each other in
    // opposite directions: the outer height needs the inner's 2 × 200 = 400, while the tiles'
    // width of 800 comes down from the outer. The starting heights of 10 and 100 fit neither
    // result.
    ForceRebuildLayout(outer);
    EXPECT_NEAR(inner.rect().height, 400, kEps);
    EXPECT_NEAR(outer.rect().height, 60 + 20 + 400 + 20 + 40, kEps);
    EXPECT_NEAR(footer.canvasRect().y, outer.canvasRect().y, kEps);
    EXPECT_NEAR(tile2.canvasRect().width, 800, kEps) << "widths flow down both levels";
    // The inner column has no padding, so its first tile starts at its own top edge, one gap below
    // the header.
    EXPECT_NEAR(tile1.canvasRect().yMax(), header.canvasRect().y - 20, kEps);
}

struct ScrollTest : UiScene {
    RectTransform* viewport = nullptr;
    RectTransform* content = nullptr;
    ScrollColumn* scroll = nullptr;
    Button* tile = nullptr;
    int tileClicks = 0;

    ScrollTest() {
        ui.SetScreenSize({540, 960});  // half the reference: a pixel is two units
        viewport = &MakeRect("viewport", {0, 0}, {600, 800});
        viewport->gameObject().AddComponent<Image>();
        viewport->gameObject().AddComponent<RectMask>();
        scroll = &viewport->gameObject().AddComponent<ScrollColumn>();
        content = &MakeRect("content", {0, 0}, {600, 0}, &viewport->transform());
        // Anchored along the viewport's top edge with the pivot at its own top, the content grows
        // downwards when the group sets its height, so it starts out unscrolled.
        content->SetAnchors({0, 1}, {1, 1});
        content->pivot = {0.5f, 1};
        content->sizeDelta = {0, 0};
        auto& group = content->gameObject().AddComponent<VerticalLayoutGroup>();
        group.fitHeightToContent = true;
        group.childControlWidth = true;
        // Ten rows of 200 make 2000 units under a viewport of 800, which leaves 1200 to scroll.
        // Only the first row is a button.
        for (int i = 0; i < 10; ++i) {
            RectTransform& row = Child(*this, *content, "row" + std::to_string(i), 100, 200);
            row.gameObject().AddComponent<Image>();
            if (i == 0) tile = &row.gameObject().AddComponent<Button>();
        }
        tile->onClick.AddListener([this] { ++tileClicks; });
        scroll->content = content;
        // Lays the column out once, so the content has its height before a test scrolls it.
        driver.RunFrame();
    }

    // How far the content has been scrolled up, in reference units.
    float Scrolled() const { return content->canvasRect().yMax() - viewport->canvasRect().yMax(); }
    // Screen point at viewport-relative reference units.
    static Vector2 At(float x, float y) { return {270 + x / 2, 480 - y / 2}; }
};

TEST_F(ScrollTest, DragScrollsWithinTheContentsEnds) {
    EXPECT_NEAR(content->rect().height, 2000, kEps);
    EXPECT_NEAR(Scrolled(), 0, kEps);

    // A drag that starts on the tile and comes back to it is no click.
    Press(At(0, 300));
    MoveTo(At(0, 350));
    EXPECT_NEAR(Scrolled(), 50, kEps);
    MoveTo(At(0, 300));
    Release(At(0, 300));
    EXPECT_EQ(ui.Raycast(At(0, 300)), tile->GetComponent<Image>());
    EXPECT_EQ(tileClicks, 0) << "the drag took the press from the tile";

    Press(At(0, 0));
    MoveTo(At(0, 300));
    EXPECT_NEAR(Scrolled(), 300, kEps);
    // Measured from the press at 0 this asks for -200, which is held at 0.
    MoveTo(At(0, -200));  // back down past the top
    EXPECT_NEAR(Scrolled(), 0, kEps) << "the content's top stays at the viewport's";
    Release(At(0, -200));

    // Far up: the bottom stops at the viewport's bottom.
    scroll->StopMovement();
    // The drag asks for 1800 + 380 = 2180 units, more than the 1200 there are. It ends above the
    // screen's top edge and must still count as the same drag.
    Press(At(0, -380));
    MoveTo(At(0, 380));
    MoveTo(At(0, 1800));
    Release(At(0, 1800));
    EXPECT_NEAR(Scrolled(), 1200, kEps);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, kEps);

    scroll->SetVerticalNormalizedPosition(1);
    EXPECT_NEAR(Scrolled(), 0, kEps);
    // The column is back at the top, so the tile is under this point again.
    Tap(At(0, 300));
    EXPECT_EQ(tileClicks, 1) << "a tap without movement still clicks";
}

TEST_F(ScrollTest, ReleasedDragCoastsAndSlowsDown) {
    Press(At(0, -300));
    // Five moves of 40 units push the content up by 200 and give it its speed.
    for (int i = 1; i <= 5; ++i)
        MoveTo(At(0, -300 + 40.f * i));
    Release(At(0, -100));
    const float atRelease = Scrolled();
    const float speed = scroll->velocity();
    EXPECT_GT(speed, 0);
    driver.RunFrames(10);
    EXPECT_GT(Scrolled(), atRelease) << "it coasts on";
    EXPECT_LT(scroll->velocity(), speed);
    // Waits for a speed of exactly zero, so the slowing has to end and not just fade; 600 frames
    // are the limit.
    EXPECT_TRUE(driver.RunUntil([&] { return scroll->velocity() == 0; }, 600));
    const float rest = Scrolled();
    driver.RunFrames(5);
    EXPECT_EQ(Scrolled(), rest);
    EXPECT_LE(rest, 1200 + kEps);

    // Pressing again stops a coasting column at once.
    scroll->SetVerticalNormalizedPosition(1);
    Press(At(0, -300));
    for (int i = 1; i <= 5; ++i)
        MoveTo(At(0, -300 + 40.f * i));
    Release(At(0, -100));
    Press(At(0, 0));
    EXPECT_EQ(scroll->velocity(), 0);
    const float held = Scrolled();
    driver.RunFrames(5);
    EXPECT_EQ(Scrolled(), held);
    Release(At(0, 0));
}

TEST_F(ScrollTest, RowsScrolledOutOfTheViewportTakeNoTaps) {
    // Position 0 is the bottom end: scrolled by 1200, the tile lies at heights 1400 to 1600 and
    // another row is at 300. Height 420 is 20 above the viewport's edge, where a row does lie, but
    // the mask keeps it from being hit.
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_FALSE(tile->gameObject().GetComponent<Image>() == ui.Raycast(At(0, 300)));
    Tap(At(0, 300));
    EXPECT_EQ(tileClicks, 0);
    // The tile is above the viewport now; the point just above the viewport is outside it.
    EXPECT_EQ(ui.Raycast(At(0, 420)), nullptr);
}

}  // namespace
