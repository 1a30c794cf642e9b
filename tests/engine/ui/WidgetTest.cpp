/*
 * Exercises buttons, toggles, filled and grey images and fades through real input, drawing and
 * frame updates. Pointer tests place a control near the screen centre, aim with Screen, and
 * compare the tint and the recorded events after each gesture. The image test compares texture
 * identity and version to tell a reused picture from a redrawn one, and the fade test steps time
 * through the driver.
 */
#include "UiFixture.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tween.h"

namespace {

using namespace uitest;

using WidgetTest = UiScene;

// Turns an offset from the centre, y up, into pixels with y down. It holds just for the fixture's
// default 1080 × 1920 screen, where the scale is 1.
Vector2 Screen(float x, float y) {
    return {540 + x, 960 - y};
}

TEST_F(WidgetTest, ButtonTintsItsStatesAndIgnoresTapsWhenNotInteractable) {
    auto& image = Make<Image>("button", {0, 0}, {300, 150});
    image.color = {1, 0.5f, 0, 1};
    auto& button = image.gameObject().AddComponent<Button>();
    std::vector<std::string> events;
    button.onDown.AddListener([&] { events.push_back("down"); });
    button.onClick.AddListener([&] { events.push_back("click"); });

    // State colours go into the canvas tint, separate from image.color, so the control can change
    // state without losing the colour set by the game.
    EXPECT_EQ(image.canvasTint(), button.colors.normalColor);
    Press(Screen(0, 0));
    EXPECT_EQ(image.canvasTint(), button.colors.pressedColor);
    EXPECT_EQ(image.color, (Color{1, 0.5f, 0, 1})) << "the game's colour is left alone";
    // Released over the same button, so the press counts as a click.
    Release(Screen(0, 0));
    EXPECT_EQ(image.canvasTint(), button.colors.normalColor);
    EXPECT_EQ(events, (std::vector<std::string>{"down", "click"}));

    // The tint must change at once, with no frame run in between.
    button.SetInteractable(false);
    EXPECT_EQ(image.canvasTint(), button.colors.disabledColor);
    Tap(Screen(0, 0));
    EXPECT_EQ(events.size(), 2u) << "no down and no click";
    EXPECT_TRUE(ui.IsOverUi(Screen(0, 0))) << "it still blocks the pointer";
    button.SetInteractable(true);
    Tap(Screen(0, 0));
    // The tap adds one down and one click to the two events recorded before.
    EXPECT_EQ(events.size(), 4u);
}

// Stands for a component that reads its toggle in its own click handler (a rating star).
struct ClickReader : Component, IPointerClickHandler {
    std::vector<bool> seen;
    void OnPointerClick(const PointerEventData&) override {
        // Reads the state at the moment of the click, so the result depends on whether the toggle
        // has flipped yet. The toggle must be on the same object.
        seen.push_back(GetComponent<Toggle>()->isOn());
    }
};

TEST_F(WidgetTest, ToggleFlipsNotifiesAndShowsItsMark) {
    auto& box = Make<Image>("toggle", {0, 0}, {120, 120});
    auto& mark = Make<Image>("mark", {0, 0}, {80, 80}, &box.transform());
    auto& toggle = box.gameObject().AddComponent<Toggle>();
    toggle.graphic = &mark;
    // Added after the toggle on purpose: the toggle's own click handler has to run first for the
    // reader to see false.
    auto& reader = box.gameObject().AddComponent<ClickReader>();
    std::vector<bool> changes;
    toggle.onValueChanged.AddListener([&](bool on) { changes.push_back(on); });

    EXPECT_TRUE(toggle.isOn());
    Tap(Screen(0, 0));  // on the mark, passed up to the toggle
    EXPECT_FALSE(toggle.isOn());
    EXPECT_EQ(mark.canvasTint().a, 0.f);
    EXPECT_EQ(reader.seen, (std::vector<bool>{false})) << "later handlers see the new state";

    // The toggle is already off, so a listener called here would add an extra entry to changes.
    toggle.SetIsOn(false);  // no change, no event
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_EQ(mark.canvasTint().a, 1.f);
    toggle.SetIsOn(false);
    // One false comes from the tap and one from the last SetIsOn. The silent switch to on leaves
    // no entry, yet it makes that last call a real change.
    EXPECT_EQ(changes, (std::vector<bool>{false, false}));

    toggle.SetInteractable(false);
    Tap(Screen(0, 0));
    EXPECT_FALSE(toggle.isOn());
    EXPECT_EQ(changes.size(), 2u);

    // Built the way scene code does it: switched off before its mark is set.
    auto& other = Make<Image>("other", {300, 0}, {120, 120}).gameObject().AddComponent<Toggle>();
    other.SetIsOnWithoutNotify(false);
    auto& otherMark = Make<Image>("other mark", {0, 0}, {80, 80}, &other.transform());
    other.graphic = &otherMark;
    // The mark was assigned after the state was set, so it is a frame update that has to bring its
    // tint in line.
    driver.RunFrame();
    EXPECT_EQ(otherMark.canvasTint().a, 0.f);
}

TEST(RadialFill, CoversTheShareOfATurnFromItsOrigin) {
    struct Case {
        float amount;
        FillOrigin origin;
        bool clockwise;
        float u, v;
        bool covered;
    };
    // u runs right and v runs up, from 0 to 1. A clockwise quarter from the top covers the top
    // right, from the right the bottom right, from the bottom the bottom left. Amounts outside 0
    // to 1 act like the nearest end: at 1.5 even (0.4, 0.9), almost a full turn along, is covered,
    // and at -1 a point just past the start is not.
    const Case cases[] = {
        {0.25f, FillOrigin::Top, true, 0.75f, 0.75f, true},   // top right
        {0.25f, FillOrigin::Top, true, 0.25f, 0.75f, false},  // top left
        {0.25f, FillOrigin::Top, false, 0.25f, 0.75f, true},
        {0.25f, FillOrigin::Top, true, 0.75f, 0.25f, false},  // bottom right
        {0.5f, FillOrigin::Top, true, 0.75f, 0.25f, true},
        {0.5f, FillOrigin::Top, true, 0.25f, 0.25f, false},
        {0.25f, FillOrigin::Bottom, true, 0.25f, 0.25f, true},  // bottom left
        {0.25f, FillOrigin::Right, true, 0.75f, 0.25f, true},
        {0.25f, FillOrigin::Left, true, 0.25f, 0.75f, true},
        {0, FillOrigin::Top, true, 0.9f, 0.9f, false},
        {1, FillOrigin::Top, true, 0.4f, 0.9f, true},
        {1.5f, FillOrigin::Top, true, 0.4f, 0.9f, true},
        {-1, FillOrigin::Top, true, 0.6f, 0.9f, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RadialFillCovers(c.amount, c.origin, c.clockwise, c.u, c.v), c.covered)
            << c.amount << " origin " << static_cast<int>(c.origin) << " at " << c.u << "," << c.v;
}

TEST_F(WidgetTest, FilledAndGreyImagesDrawFromAPictureMadeOnce) {
    auto& image = Make<Image>("timer", {0, 0}, {200, 200});
    auto sprite = std::make_shared<Texture>(16, 16);
    sprite->Fill({1, 0, 0, 1});
    image.sprite = sprite;
    EXPECT_EQ(image.drawTexture(), sprite) << "a plain image draws its sprite";

    image.type = ImageType::Filled;
    image.fillAmount = 0.5f;  // from the top, clockwise: the right half
    const std::shared_ptr<Texture> half = image.drawTexture();
    ASSERT_TRUE(half);
    // In the 16-pixel-wide picture column 12 lies in the right half and column 3 in the left.
    EXPECT_EQ(half->GetPixel(12, 8).a, 1.f);
    EXPECT_EQ(half->GetPixel(3, 8).a, 0.f);
    EXPECT_EQ(half->GetPixel(12, 8).r, 1.f);
    // Taken before the fill changes, so the later comparison can tell a redraw from a reuse.
    const uint32_t version = half->version();
    EXPECT_EQ(image.drawTexture()->version(), version) << "unchanged: not redrawn";
    image.fillAmount = 0.25f;
    // Keeping the same object means that an animated timer does not allocate a texture for each
    // new amount.
    EXPECT_EQ(image.drawTexture(), half) << "the same picture, redrawn in place";
    EXPECT_GT(half->version(), version);
    EXPECT_EQ(half->GetPixel(12, 12).a, 0.f) << "bottom right is past a quarter turn";

    image.type = ImageType::Simple;
    image.material = UiMaterial::Grayscale();
    const Color grey = image.drawTexture()->GetPixel(5, 5);
    // Pure red turns into its luminance weight, 0.299, in all three channels.
    EXPECT_NEAR(grey.r, 0.299f, 0.01f);
    EXPECT_EQ(grey.r, grey.g);
    EXPECT_EQ(grey.g, grey.b);
    image.material = nullptr;
    EXPECT_EQ(image.drawTexture(), sprite) << "no material: the default look again";

    RecordingPainter painter;
    image.type = ImageType::Filled;
    image.fillAmount = 0;
    ui.Draw(painter);
    // The image is the one graphic in the scene, so an empty list means that it was skipped
    // entirely.
    EXPECT_TRUE(painter.calls.empty()) << "an empty fill draws nothing";
}

TEST_F(WidgetTest, FadeTweensTheAlphaOnly) {
    auto& image = Make<Image>("backdrop", {0, 0}, {1080, 1920});
    image.color = {0.1f, 0.2f, 0.3f, 0};
    UiTweens::Fade(image, 0.5f, 0.4f).SetEase(Ease::Linear);
    driver.RunSeconds(0.2f);
    // Halfway through the 0.4 seconds a linear fade is near 0.25; the wide limits allow for frame
    // steps.
    EXPECT_GT(image.color.a, 0.15f);
    EXPECT_LT(image.color.a, 0.35f);
    driver.RunSeconds(0.3f);
    // 0.5 seconds have passed in total, so the fade is over and has to rest exactly on its target.
    EXPECT_FLOAT_EQ(image.color.a, 0.5f);
    EXPECT_EQ(image.color.r, 0.1f);

    UiTweens::Fade(image, 0, 1);
    // The first fade has finished and no longer counts, so the number killed is 1 and not 2.
    EXPECT_EQ(Tweens::KillByTarget(image), 1) << "the graphic is the fade's target";
    UiTweens::Fade(image, 0, 1);
    scene.Destroy(&image.gameObject());
    // Half a second is less than the fade's full second, so it can be gone by now just because its
    // graphic was destroyed.
    driver.RunSeconds(0.5f);  // the fade ends with its graphic
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

}  // namespace
