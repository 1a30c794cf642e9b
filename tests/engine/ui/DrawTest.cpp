#include <cstdlib>

#include "UiFixture.h"
#include "engine/platform/Window.h"
#include "engine/render/Render.h"

namespace {

using namespace uitest;

using DrawTest = UiScene;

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
    EXPECT_EQ(painter.calls[0].topLeft, (Vector2{340, 760}));
    EXPECT_EQ(painter.calls[0].size, (Vector2{400, 400}));

    painter.calls.clear();
    canvas->SetEnabled(false);
    ui.Draw(painter);
    EXPECT_EQ(painter.calls.size(), 1u) << "a disabled canvas draws nothing";
}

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
    view.gameObject().AddComponent<RectMask>();
    auto& list = Make<RichLabel>("list", {0, -170}, {600, 400}, &view.transform());
    list.text = "A\nB\nC\nD\nE\nF";
    list.fontSize = 40;
    painter.calls.clear();
    ui.Draw(painter);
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
    const auto& bar = painter.calls.back();
    EXPECT_FALSE(bar.text);
    EXPECT_NEAR(bar.topLeft.y, 1920 - 1260, 0.01f) << "its own top, inside the mask";
    EXPECT_NEAR(bar.size.y, 30, 0.01f) << "down to the mask's bottom, not its own";
}

// The drawing pass through the renderer, on a hidden window of SDL's offscreen driver.
TEST(UiOffscreen, DrawsOverTheScene) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    WindowSettings settings;
    settings.width = 108;
    settings.height = 192;
    settings.hidden = true;
    settings.vsync = false;
    std::unique_ptr<Window> window;
    {
        LogCapture quiet;
        window = Window::Create(settings);
    }
    if (!window) GTEST_SKIP() << "no GL context through the offscreen driver";
    int w = 0, h = 0;
    window->DrawableSize(w, h);
    {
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
        auto px = [&](float fx, float fy) {
            const int x = static_cast<int>(fx * rw), y = static_cast<int>(fy * rh);
            return rgba.data() + (static_cast<std::size_t>(y) * rw + x) * 4;
        };
        // The box spans the middle half of the width: x 0.25 to 0.75.
        EXPECT_GT(px(0.62f, 0.5f)[0], 200) << "the filled half";
        EXPECT_LT(px(0.62f, 0.5f)[1], 60);
        EXPECT_LT(px(0.38f, 0.5f)[0], 60) << "the empty half";
        EXPECT_LT(px(0.05f, 0.05f)[0], 60) << "outside the box";
    }
}

}  // namespace
