/*
 * Builds a complete settings window and checks where its controls land, what gets painted and
 * which control a tap reaches. The fixture constructor creates the window under the root canvas,
 * hooks listeners that record clicks and toggle changes, and runs one frame before a test body
 * starts. Expected positions are written once in 1080 × 1920 reference units with y up, then
 * converted by P and ExpectOnScreen for the screen size under test. The suite runs at two sizes of
 * the same shape, so one factor covers both axes.
 */
#include <cmath>

#include "UiFixture.h"

namespace {

using namespace uitest;

// A window as the game builds them: a nested canvas over the HUD with a dimming backdrop and
// a panel holding a title, a body text, a radial timer, a toggle and a button.
struct TestWindow : UiScene, ::testing::WithParamInterface<Vector2> {
    // These point at components of objects created in the scene. The constructor fills them in and
    // the fixture does not delete them.
    RichLabel* title = nullptr;
    Label* body = nullptr;
    Image* timer = nullptr;
    Toggle* toggle = nullptr;
    Button* button = nullptr;
    Label* caption = nullptr;
    // The listeners add to clicks and toggles for the whole length of a test, so expectations are
    // running totals.
    int clicks = 0;
    std::vector<bool> toggles;
    float s = 1;  // screen pixels per reference unit

    TestWindow() {
        ui.SetScreenSize(GetParam());
        // The width alone is enough because both screens keep the 1080:1920 shape; a screen of
        // another shape would make s differ from the canvas scale.
        s = GetParam().x / 1080;
        GameObject& window = scene.CreateObject("window", &canvasObject->transform());
        window.AddComponent<RectTransform>().Stretch();
        // Unlike MakeCanvas, this adds no GraphicRaycaster, and taps are still expected to reach
        // the controls inside.
        window.AddComponent<Canvas>();
        window.AddComponent<Image>().color = {0, 0, 0, 0.5f};

        // Centred on (540, 960), the panel covers x 90 to 990 and y 310 to 1610. The expected
        // positions of the controls follow from these edges.
        auto& panel = MakeRect("panel", {0, 0}, {900, 1300}, &window.transform());
        panel.gameObject().AddComponent<Image>();

        title = &Make<RichLabel>("title", {0, -40}, {-80, 160}, &panel.transform());
        RectTransform* rt = title->rectTransform();
        // Stretched along the panel's top edge, the title is 900 - 80 = 820 wide. Its top lies at
        // 1610 - 40 = 1570 and its bottom at 1410. The position and size given to Make have to
        // survive the change of anchors and pivot.
        rt->SetAnchors({0, 1}, {1, 1});
        rt->pivot = {0.5f, 1};
        title->text = "Settings";
        title->enableAutoSizing = true;
        title->fontSizeMin = 18;
        title->fontSizeMax = 90;
        title->alignment = TextAnchor::MiddleCenter;

        body = &Make<Label>("body", {0, 250}, {760, 200}, &panel.transform());
        body->text = "Sounds, music and vibration can be switched off here";
        body->resizeTextForBestFit = true;
        body->resizeTextMinSize = 10;
        body->resizeTextMaxSize = 80;
        body->alignment = TextAnchor::MiddleCenter;
        body->raycastTarget = false;

        timer = &Make<Image>("timer", {-200, -50}, {240, 240}, &panel.transform());
        timer->type = ImageType::Filled;
        timer->fillAmount = 0.75f;

        auto& box = Make<Image>("toggle", {250, -50}, {160, 160}, &panel.transform());
        toggle = &box.gameObject().AddComponent<Toggle>();
        // The mark covers the middle of the box, x 740 to 840 and y 860 to 960, so a tap there
        // meets the mark first and has to be handed up to the toggle.
        toggle->graphic = &Make<Image>("mark", {0, 0}, {100, 100}, &box.transform());
        toggle->onValueChanged.AddListener([this](bool on) { toggles.push_back(on); });

        auto& buttonImage = Make<Image>("button", {0, 60}, {500, 160}, &panel.transform());
        // Anchored to the panel's bottom edge, the button starts at 310 + 60 = 370 and covers x
        // 290 to 790 and y 370 to 530.
        buttonImage.rectTransform()->SetAnchors({0.5f, 0}, {0.5f, 0});
        buttonImage.rectTransform()->pivot = {0.5f, 0};
        button = &buttonImage.gameObject().AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
        caption = &Make<Label>("caption", {0, 0}, {0, 0}, &buttonImage.transform());
        // The zero size passed to Make acts as a zero size delta once the anchors span the button,
        // so the caption fills it exactly.
        caption->rectTransform()->Stretch();
        caption->text = "OK";
        caption->fontSize = 60;
        caption->alignment = TextAnchor::MiddleCenter;
        driver.RunFrame();
    }

    // A point of canvas space (reference units, y up) on this screen.
    Vector2 P(float x, float y) const { return {x * s, (1920 - y) * s}; }
    void ExpectOnScreen(const RectTransform& rt, Rect reference, const char* what) const {
        SCOPED_TRACE(what);
        const Rect r = rt.screenRect();
        EXPECT_NEAR(r.x, reference.x * s, 0.01f);
        // The top edge becomes the screen y, because y runs down there: for the title, 1920 - 1570
        // = 350 before scaling.
        EXPECT_NEAR(r.y, (1920 - reference.yMax()) * s, 0.01f);
        EXPECT_NEAR(r.width, reference.width * s, 0.01f);
        EXPECT_NEAR(r.height, reference.height * s, 0.01f);
    }
};

TEST_P(TestWindow, LaysOutInReferenceUnitsAtAnyScreen) {
    EXPECT_NEAR(canvas->scaleFactor(), s, 1e-5f);
    ExpectOnScreen(*title->rectTransform(), {130, 1410, 820, 160}, "title");
    ExpectOnScreen(*body->rectTransform(), {160, 1110, 760, 200}, "body");
    ExpectOnScreen(*timer->rectTransform(), {220, 790, 240, 240}, "timer");
    ExpectOnScreen(*toggle->GetComponent<RectTransform>(), {710, 830, 160, 160}, "toggle");
    ExpectOnScreen(*button->GetComponent<RectTransform>(), {290, 370, 500, 160}, "button");
    ExpectOnScreen(*caption->rectTransform(), {290, 370, 500, 160}, "caption");

    // Text sizes are chosen in reference units, so both screens show the same layout.
    TextLayout layout;
    // The label's own choice is compared with a direct fit into its 820 × 160 rectangle. Nothing
    // here is multiplied by s, so a size picked in screen pixels would fail on the small screen.
    EXPECT_FLOAT_EQ(title->fontSizeUsed(),
                    FitTextSize(DefaultTextMetrics(), "Settings", {820, 160}, 18, 90,
                                RichLabel::kAutoSizeStep, true, 1, layout));
    EXPECT_EQ(body->fontSizeUsedForBestFit(), FitTextSize(DefaultTextMetrics(), body->text,
                                                          {760, 200}, 10, 80, 1, true, 1, layout));
    // Staying under the maximum shows that the box limited the size.
    EXPECT_LT(body->fontSizeUsedForBestFit(), 80);

    RecordingPainter painter;
    ui.Draw(painter);
    // These point into painter.calls, so nothing more may be drawn into the painter while they are
    // in use.
    const RecordingPainter::Call* titleText = nullptr;
    const RecordingPainter::Call* okText = nullptr;
    for (const auto& c : painter.calls) {
        if (c.text && c.utf8 == "Settings") titleText = &c;
        if (c.text && c.utf8 == "OK") okText = &c;
    }
    // Stops the test here when either text was not painted, before the pointers are read.
    ASSERT_TRUE(titleText && okText);
    EXPECT_NEAR(titleText->pixelSize, title->fontSizeUsed() * s, 1e-3f);
    EXPECT_NEAR(okText->pixelSize, 60 * s, 1e-3f);
    // The caption is centred in its button.
    const Rect b = button->GetComponent<RectTransform>()->screenRect();
    // The layout is in reference units while the painted position is in pixels, hence the factor
    // s.
    const float okWidth = caption->layout().lines[0].width * s;
    EXPECT_NEAR(okText->topLeft.x + okWidth / 2, b.center().x, 0.5f);
    EXPECT_NEAR(okText->topLeft.y + caption->layout().lineHeight * s / 2, b.center().y, 0.5f);
}

TEST_P(TestWindow, TapsReachTheControlUnderThem) {
    struct TapCase {
        const char* where;
        Vector2 point;  // canvas space
        int clicks;
        std::vector<bool> toggles;
    };
    // Each row gives the totals after its tap, so the order matters. The toggle starts on, which
    // makes its first change false. The misses are close ones: (280, 450) is 10 units left of the
    // button and (540, 350) is 20 below it.
    const TapCase cases[] = {
        {"button", {540, 450}, 1, {}},
        {"button caption edge", {780, 520}, 2, {}},
        {"toggle", {790, 910}, 2, {false}},
        {"toggle mark", {770, 930}, 2, {false, true}},
        {"timer", {340, 910}, 2, {false, true}},
        {"title", {540, 1490}, 2, {false, true}},
        {"below the button", {540, 350}, 2, {false, true}},
        {"beside the button", {280, 450}, 2, {false, true}},
        {"backdrop", {40, 100}, 2, {false, true}},
        {"button again", {300, 380}, 3, {false, true}},
    };
    for (const TapCase& c : cases) {
        Tap(P(c.point.x, c.point.y));
        EXPECT_EQ(clicks, c.clicks) << c.where;
        EXPECT_EQ(toggles, c.toggles) << c.where;
        // Checked for misses as well: the backdrop has to claim the pointer even where no control
        // reacts.
        EXPECT_TRUE(ui.IsOverUi(P(c.point.x, c.point.y)))
            << c.where << ": the window covers the screen";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, TestWindow,
                         ::testing::Values(Vector2{540, 960}, Vector2{1080, 1920}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores. The cast
                             // to int drops the decimals, giving "540x960" where to_string on a
                             // float would add a dot.
                             return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                    std::to_string(static_cast<int>(info.param.y));
                         });

}  // namespace
