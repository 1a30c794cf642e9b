/*
 * Tests the drawing of the UI on two levels. The first tests let a painter record its calls and
 * check their order, place, clip and text against figures for a 1080 × 1920 screen. The last two
 * render whole frames into a hidden window, read the pixels back and look for ink of known
 * colours. Canvas positions here run upwards from the centre while screen positions run downwards
 * from the top left, so a height y above the centre is 960 - y on the recorded screen.
 */
#include <cstdlib>

#include "UiFixture.h"
#include "engine/platform/Window.h"
#include "engine/render/Render.h"
#include "tests/support/OffscreenWindow.h"

namespace {

using namespace uitest;

using DrawTest = UiScene;

// The images that get painted differ in colour, so the list of recorded colours is the order of
// painting. The overlay is made first here but painted last because of its sorting order. Beneath
// it a parent comes before its child, and an earlier sibling with its children before a later one.
// The inactive image and the one with zero alpha leave no call.
TEST_F(DrawTest, PaintsCanvasesAndHierarchyInOrder) {
    GameObject& overlay = MakeCanvas("overlay", 10);
    Make<Image>("on overlay", {0, 0}, {100, 100}, &overlay.transform()).color = {0, 0, 1, 1};
    auto& back = Make<Image>("back", {0, 0}, {400, 400});
    back.color = {1, 0, 0, 1};
    Make<Image>("front", {0, 0}, {200, 200}, &back.transform()).color = {0, 1, 0, 1};
    Make<Image>("sibling", {0, 0}, {50, 50}).color = {1, 1, 0, 1};
    Make<Image>("hidden", {0, 0}, {50, 50}).gameObject().SetActive(false);
    Make<Image>("clear", {0, 0}, {50, 50}).color = {1, 1, 1, 0};

    RecordingPainter painter;
    ui.Draw(painter);
    std::vector<Color> order;
    for (const auto& c : painter.calls)
        order.push_back(c.color);
    EXPECT_EQ(order, (std::vector<Color>{{1, 0, 0, 1}, {0, 1, 0, 1}, {1, 1, 0, 1}, {0, 0, 1, 1}}));
    // A square of 400 centred on the screen: 540 - 200 = 340 and 960 - 200 = 760.
    EXPECT_EQ(painter.calls[0].topLeft, (Vector2{340, 760}));
    EXPECT_EQ(painter.calls[0].size, (Vector2{400, 400}));

    painter.calls.clear();
    canvas->SetEnabled(false);
    ui.Draw(painter);
    // The one call left is the overlay's image, which belongs to another canvas.
    EXPECT_EQ(painter.calls.size(), 1u) << "a disabled canvas draws nothing";
}

// At font size 40 a height of 70 has room for one line, so the second is dropped. The line that
// stays is centred by itself: its top is half a line height above the middle at 960, so the
// dropped line takes no room in the alignment.
TEST_F(DrawTest, LabelsAlignTruncateAndSkipMaskedLines) {
    auto& label = Make<Label>("label", {0, 0}, {600, 70});
    label.text = "First line\nSecond line";
    label.fontSize = 40;
    label.alignment = TextAnchor::MiddleCenter;
    RecordingPainter painter;
    ui.Draw(painter);
    ASSERT_EQ(painter.calls.size(), 1u) << "only the line that fits the height";
    const auto& line = painter.calls[0];
    EXPECT_EQ(line.utf8, "First line");
    const TextLayout& layout = label.layout();
    EXPECT_NEAR(line.topLeft.x, 540 - layout.lines[0].width / 2, 0.01f);
    EXPECT_NEAR(line.topLeft.y, 960 - layout.lineHeight / 2, 0.01f);

    label.verticalTruncate = false;
    painter.calls.clear();
    ui.Draw(painter);
    ASSERT_EQ(painter.calls.size(), 2u);
    EXPECT_EQ(painter.calls[1].utf8, "Second line");
    EXPECT_NEAR(painter.calls[1].topLeft.y - painter.calls[0].topLeft.y, layout.lineHeight, 0.01f);

    // Inside a mask, lines wholly outside it are not drawn.
    auto& view = MakeRect("view", {0, 300}, {600, 60});
    // The mask spans 270 to 330 above the centre. The list sits at 300 - 170 = 130 and is 400
    // tall, so it reaches from 330 down to -70: the tops coincide and most of the list hangs out
    // below.
    view.gameObject().AddComponent<RectMask>();
    auto& list = Make<RichLabel>("list", {0, -170}, {600, 400}, &view.transform());
    list.text = "A\nB\nC\nD\nE\nF";
    list.fontSize = 40;
    painter.calls.clear();
    ui.Draw(painter);
    // Counts text calls of a single character, since the two-line label above is still painted in
    // the same pass.
    int listLines = 0;
    for (const auto& c : painter.calls)
        listLines += c.text && c.utf8.size() == 1;
    EXPECT_GE(listLines, 1);
    EXPECT_LT(listLines, 6);

    // A plain rectangle is cut to the mask.
    Make<Image>("bar", {0, -50}, {600, 100}, &view.transform());
    painter.calls.clear();
    ui.Draw(painter);
    ASSERT_FALSE(painter.calls.empty());
    // The last call is the bar's, the newest child of the view. It covers 200 to 300 above the
    // centre and the mask ends at 270, so its screen top is 960 - 300 = 660 and 300 - 270 = 30
    // units of its height remain.
    const auto& bar = painter.calls.back();
    EXPECT_FALSE(bar.text);
    EXPECT_NEAR(bar.topLeft.y, 1920 - 1260, 0.01f) << "its own top, inside the mask";
    EXPECT_NEAR(bar.size.y, 30, 0.01f) << "down to the mask's bottom, not its own";
}

TEST_F(DrawTest, GraphicsAreClippedToTheMasksAboveThem) {
    auto picture = std::make_shared<Texture>(4, 4);
    Make<Image>("before", {0, 0}, {50, 50}).color = {1, 0, 0, 1};
    auto& view = MakeRect("view", {0, 0}, {600, 600});  // screen x 240-840, y 660-1260
    view.gameObject().AddComponent<RectMask>();
    Make<Image>("in view", {0, 300}, {300, 200}, &view.transform()).sprite = picture;
    // Nested clips intersect: this mask spans x 190 to 390 on the screen, but the view starts at
    // 240, which leaves 390 - 240 = 150 of its 200 units.
    auto& inner = MakeRect("inner", {-250, 0}, {200, 100}, &view.transform());
    inner.gameObject().AddComponent<RectMask>();
    auto& nested = Make<Image>("nested", {0, 0}, {400, 40}, &inner.transform());
    // The sprite matters: a picture keeps its full size in the call and leaves the cutting to the
    // clip, where a plain rectangle is itself shortened.
    nested.sprite = picture;
    nested.color = {0, 1, 0, 1};
    Make<Image>("after", {0, 0}, {50, 50}).color = {0, 0, 1, 1};

    RecordingPainter painter;
    ui.Draw(painter);
    ASSERT_EQ(painter.calls.size(), 4u);
    const Rect screen{0, 0, 1080, 1920};
    // The first and last images lie outside the masks and get the whole screen, so a mask's clip
    // must end with its own children.
    const Rect expected[] = {screen, {240, 660, 600, 600}, {240, 910, 150, 100}, screen};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(painter.calls[i].clip, expected[i]) << "call " << i;
    EXPECT_EQ(painter.calls[2].size, (Vector2{400, 40})) << "a picture is cut by the clip";
    EXPECT_EQ(painter.clip, Rect{}) << "the clip is cleared after drawing";
}

// The drawing pass through the renderer, on a hidden window of SDL's offscreen driver.
TEST(UiOffscreen, DrawsOverTheScene) {
    // A tenth of the 1080 × 1920 layout each way, so the 540 unit box below covers 54 pixels.
    std::unique_ptr<engine::Window> window = engine::test::OpenOffscreenWindow(108, 192);
    if (!window) GTEST_SKIP() << "no GL context through the offscreen driver";
    int w = 0, h = 0;
    window->DrawableSize(w, h);
    {
        // The inner block ends the scene, and with it the renderer that was given the window,
        // while the window still exists.
        Scene scene;
        Renderer& renderer = scene.AddSystem<Renderer>(*window);
        ASSERT_TRUE(renderer.ok());
        renderer.SetPresent(false);
        UiSystem& ui = UiSystem::For(scene);
        ui.AttachWindow(window.get());
        GameObject& root = scene.CreateObject("canvas");
        root.AddComponent<RectTransform>();
        root.AddComponent<Canvas>();
        GameObject& box = scene.CreateObject("box", &root.transform());
        box.AddComponent<RectTransform>().sizeDelta = {540, 540};
        auto& image = box.AddComponent<Image>();
        image.color = {1, 0, 0, 1};
        image.type = ImageType::Filled;
        image.fillAmount = 0.5f;  // the right half

        HeadlessDriver driver(scene);
        driver.RunFrame();
        std::vector<uint8_t> rgba;
        int rw = 0, rh = 0;
        ASSERT_TRUE(renderer.ReadPixels(rgba, rw, rh));
        ASSERT_EQ(rw, w);
        // Takes fractions of the frame's size, each below 1, and returns the pixel's four bytes,
        // red first. In a 108 × 192 frame (0.62, 0.5) is x 66, y 96, so the offset is (96 × 108 +
        // 66) × 4 = 41736.
        auto px = [&](float fx, float fy) {
            const int x = static_cast<int>(fx * rw), y = static_cast<int>(fy * rh);
            return rgba.data() + (static_cast<std::size_t>(y) * rw + x) * 4;
        };
        // The box spans the middle half of the width: x 0.25 to 0.75.
        EXPECT_GT(px(0.62f, 0.5f)[0], 200) << "the filled half";
        EXPECT_LT(px(0.62f, 0.5f)[1], 60);
        // 0.38 and 0.62 lie on either side of the box's middle at 0.5, well away from its edges,
        // so rounding to whole pixels cannot change the result.
        EXPECT_LT(px(0.38f, 0.5f)[0], 60) << "the empty half";
        EXPECT_LT(px(0.05f, 0.05f)[0], 60) << "outside the box";
    }
}

// A label and a picture scrolled half out of a viewport, and a picture under a second mask
// inside it, drawn through the renderer: ink only where every mask above them lets it.
TEST(UiOffscreen, MasksCutPicturesAndTextAtTheirEdges) {
    std::unique_ptr<engine::Window> window = engine::test::OpenOffscreenWindow(216, 384);
    if (!window) GTEST_SKIP() << "no GL context through the offscreen driver";
    // Declared after the window and so destroyed before it.
    Scene scene;
    Renderer& renderer = scene.AddSystem<Renderer>(*window);
    ASSERT_TRUE(renderer.ok());
    renderer.SetPresent(false);
    UiSystem& ui = UiSystem::For(scene);
    ui.AttachWindow(window.get());
    GameObject& root = scene.CreateObject("canvas");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>();
    auto make = [&](const char* name, Vector2 position, Vector2 size, Transform& parent) {
        GameObject& go = scene.CreateObject(name, &parent);
        auto& rt = go.AddComponent<RectTransform>();
        rt.anchoredPosition = position;
        rt.sizeDelta = size;
        return &rt;
    };
    RectTransform* view = make("view", {0, 0}, {600, 600}, root.transform());
    auto& viewMask = view->gameObject().AddComponent<RectMask>();
    // Twice as tall as the view, so 300 units stand out above and 300 below.
    RectTransform* content = make("content", {0, 0}, {600, 1200}, view->transform());
    auto& scroll = view->gameObject().AddComponent<ScrollColumn>();
    scroll.content = content;
    auto white = std::make_shared<Texture>(4, 4);
    white->Fill({1, 1, 1, 1});
    // Spans heights 200 to 400, so the view's top edge at 300 halves it. The label further down
    // spans -380 to -220, across the bottom edge at -300.
    RectTransform* top = make("top picture", {0, 300}, {300, 200}, content->transform());
    auto& red = top->gameObject().AddComponent<Image>();
    red.sprite = white;
    red.color = {1, 0, 0, 1};
    RectTransform* bottom = make("bottom label", {0, -300}, {560, 160}, content->transform());
    auto& label = bottom->gameObject().AddComponent<Label>();
    label.text = "8888";
    label.fontSize = 120;
    label.alignment = TextAnchor::MiddleCenter;
    // Reaches from x -350 to -150, so its left 50 units are outside the view. The band, from -450
    // to -50, sticks out of it on both sides; only -300 to -150 is inside both masks.
    RectTransform* inner = make("inner", {-250, 0}, {200, 100}, content->transform());
    auto& innerMask = inner->gameObject().AddComponent<RectMask>();
    RectTransform* band = make("band", {0, 0}, {400, 40}, inner->transform());
    auto& green = band->gameObject().AddComponent<Image>();
    green.sprite = white;
    green.color = {0, 1, 0, 1};

    HeadlessDriver driver(scene);
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    // Pixels of each kind whose centres lie inside and outside a screen rectangle.
    struct Ink {
        int inside = 0, outside = 0;
    };
    // Channel 0, 1 or 2 picks pixels strong in that colour and weak in the other two; a negative
    // channel picks those bright in all three, which finds the label's text. Pixels blended at an
    // edge can fail both tests and are then not counted. The area is in pixels of the frame read
    // back.
    auto count = [&](int channel, Rect area) {
        Ink ink;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint8_t* p = rgba.data() + (static_cast<std::size_t>(y) * w + x) * 4;
                const bool on = channel < 0 ? p[0] > 100 && p[1] > 100 && p[2] > 100
                                            : p[channel] > 100 && p[(channel + 1) % 3] < 60 &&
                                                  p[(channel + 2) % 3] < 60;
                if (!on) continue;
                const bool in =
                    area.Contains({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
                ++(in ? ink.inside : ink.outside);
            }
        return ink;
    };
    // A failed ASSERT returns only from this lambda, so callers wrap it in ASSERT_NO_FATAL_FAILURE
    // to stop the test as well.
    auto frame = [&] {
        driver.RunFrame();
        ASSERT_TRUE(renderer.ReadPixels(rgba, w, h));
    };

    // Without the masks everything spills over the viewport's edges.
    viewMask.SetEnabled(false);
    innerMask.SetEnabled(false);
    ASSERT_NO_FATAL_FAILURE(frame());
    const Rect v = view->screenRect();
    const Rect both = Rect::Intersect(v, inner->screenRect());
    // These counts are the control: if nothing spilled over now, finding no ink outside later
    // would prove nothing about the masks.
    ASSERT_GT(count(0, v).outside, 0) << "the picture reaches above the viewport";
    ASSERT_GT(count(-1, v).outside, 0) << "the label reaches below it";
    ASSERT_GT(count(1, both).outside, 0) << "the band reaches out of both masks";

    viewMask.SetEnabled(true);
    innerMask.SetEnabled(true);
    ASSERT_NO_FATAL_FAILURE(frame());
    // The rectangles were measured in the frame before, so the view must not have moved for the
    // counts to be comparable.
    ASSERT_EQ(view->screenRect(), v);
    const Ink picture = count(0, v), text = count(-1, v), nested = count(1, both);
    EXPECT_EQ(picture.outside, 0);
    // Ink is required inside too, since a mask that hid everything would also leave none outside.
    EXPECT_GT(picture.inside, 0);
    EXPECT_EQ(text.outside, 0);
    EXPECT_GT(text.inside, 0);
    EXPECT_EQ(nested.outside, 0);
    EXPECT_GT(nested.inside, 0);
}

}  // namespace
