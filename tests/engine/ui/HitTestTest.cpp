/*
 * Tests which graphic a screen point hits and what taps do to the buttons there. Some tests ask
 * the UI directly for the topmost graphic; others send presses, moves and releases and count the
 * clicks that come out. Points are written relative to the screen's centre with y upwards and
 * converted to screen positions on the way. The rule behind most cases is that the graphic on top
 * takes the pointer, whether or not it reacts to it.
 */
#include "UiFixture.h"

namespace {

using namespace uitest;

using HitTestTest = UiScene;

// Screen point of a rectangle's centre at the fixture's 1080 × 1920 screen (y down).
Vector2 Screen(float x, float y) {
    // For example, Screen(-300, 100) is (240, 860).
    return {540 + x, 960 - y};
}

TEST_F(HitTestTest, TopmostGraphicTakesTheHit) {
    auto& back = Make<Image>("back", {0, 0}, {400, 400});
    auto& front = Make<Image>("front", {0, 0}, {200, 200});
    EXPECT_EQ(ui.Raycast(Screen(0, 0)), &front) << "later siblings draw on top";
    EXPECT_EQ(ui.Raycast(Screen(150, 0)), &back);
    EXPECT_EQ(ui.Raycast(Screen(300, 0)), nullptr);
    // The front image reaches 100 units from the centre, so this point is its very corner.
    EXPECT_EQ(ui.Raycast(Screen(100, 100)), &front) << "edges belong to the rectangle";

    // A second root canvas made later but sorted below, then above.
    GameObject& overlay = MakeCanvas("overlay", -5);
    auto& cover = Make<Image>("cover", {0, 0}, {1080, 1920}, &overlay.transform());
    EXPECT_EQ(ui.Raycast(Screen(0, 0)), &front);
    // The next raycast must already see the new order, with no frame run in between.
    overlay.GetComponent<Canvas>()->sortingOrder = 10;
    EXPECT_EQ(ui.Raycast(Screen(0, 0)), &cover);

    // A nested canvas that overrides sorting rises above the other root canvas.
    GameObject& popup = MakeCanvas("popup", 20, &canvasObject->transform());
    popup.GetComponent<Canvas>()->overrideSorting = true;
    auto& dialog = Make<Image>("dialog", {0, 0}, {100, 100}, &popup.transform());
    EXPECT_EQ(ui.Raycast(Screen(0, 0)), &dialog);

    struct Step {
        const char* what;
        std::function<void()> change;
        Graphic* expected;
    };
    // The changes add up: each takes away what is on top at that moment and uncovers the graphic
    // expected next, so the steps only work in this order.
    const Step steps[] = {
        {"a graphic that is no raycast target lets the hit through",
         [&] { dialog.raycastTarget = false; }, &cover},
        {"an inactive object takes nothing", [&] { cover.gameObject().SetActive(false); }, &front},
        {"a disabled graphic takes nothing", [&] { front.SetEnabled(false); }, &back},
        {"a disabled canvas takes nothing", [&] { canvas->SetEnabled(false); }, nullptr},
    };
    for (const Step& s : steps) {
        s.change();
        EXPECT_EQ(ui.Raycast(Screen(0, 0)), s.expected) << s.what;
    }
}

// The viewport reaches 150 units up and its child 450, so height 100 is inside both and height 300
// only inside the child.
TEST_F(HitTestTest, MaskClipsHitsToItsRectangle) {
    auto& viewport = MakeRect("viewport", {0, 0}, {300, 300});
    viewport.gameObject().AddComponent<RectMask>();
    auto& tall = Make<Image>("tall", {0, 0}, {100, 900}, &viewport.transform());
    EXPECT_EQ(ui.Raycast(Screen(0, 100)), &tall);
    EXPECT_EQ(ui.Raycast(Screen(0, 300)), nullptr) << "outside the mask";
    viewport.gameObject().GetComponent<RectMask>()->SetEnabled(false);
    EXPECT_EQ(ui.Raycast(Screen(0, 300)), &tall);
}

TEST_F(HitTestTest, DisabledRaycasterIgnoresTaps) {
    auto& button = Make<Image>("button", {0, 0}, {300, 120}).gameObject().AddComponent<Button>();
    GameObject& lower = MakeCanvas("lower", -1);
    auto& under = Make<Image>("under", {0, 0}, {200, 200}, &lower.transform())
                      .gameObject()
                      .AddComponent<Button>();
    int clicks = 0, underClicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    under.onClick.AddListener([&] { ++underClicks; });
    std::vector<bool> overGui;
    // Gets one entry for each of the four taps: on the button, on the lower canvas's button, on
    // the tile while it is ignored, and on the tile again. Only the third finds nothing that takes
    // hits, hence the single false at the end.
    input.fingerUp.AddListener([&](const Finger& f) { overGui.push_back(f.isOverGui); });

    Tap(Screen(0, 0));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(underClicks, 0) << "the button above blocks the one below";

    GameObject& top = *canvasObject;
    top.GetComponent<GraphicRaycaster>()->SetEnabled(false);
    // The upper button reaches 150 to each side and the lower one 100, so at x = 130 there is only
    // the upper.
    EXPECT_FALSE(ui.IsOverUi(Screen(130, 0))) << "only the switched-off canvas is there";
    Tap(Screen(0, 0));
    EXPECT_EQ(clicks, 1) << "a switched-off raycaster ignores taps";
    EXPECT_EQ(underClicks, 1) << "and no longer blocks the canvas below";

    // A nested window without a raycaster of its own follows its root's.
    GameObject& window = scene.CreateObject("window", &top.transform());
    window.AddComponent<RectTransform>().Stretch();
    window.AddComponent<Canvas>();
    // Placed 400 above the centre, clear of both other buttons, so its taps depend on the window's
    // canvas alone.
    auto& inWindow = Make<Image>("tile", {0, 400}, {200, 200}, &window.transform())
                         .gameObject()
                         .AddComponent<Button>();
    int tileClicks = 0;
    inWindow.onClick.AddListener([&] { ++tileClicks; });
    Tap(Screen(0, 400));
    EXPECT_EQ(tileClicks, 0);
    top.GetComponent<GraphicRaycaster>()->SetEnabled(true);
    Tap(Screen(0, 400));
    EXPECT_EQ(tileClicks, 1);
    EXPECT_EQ(overGui, (std::vector<bool>{true, true, false, true}));
}

TEST_F(HitTestTest, ClicksReachOnlyTheControlUnderThePointer) {
    auto& a = Make<Image>("a", {-300, 0}, {300, 150}).gameObject().AddComponent<Button>();
    auto& b = Make<Image>("b", {300, 0}, {300, 150}).gameObject().AddComponent<Button>();
    auto& caption = Make<Label>("caption", {0, 0}, {200, 80}, &a.transform());
    caption.text = "Play";
    int aClicks = 0, bClicks = 0, aDowns = 0;
    a.onClick.AddListener([&] { ++aClicks; });
    a.onDown.AddListener([&] { ++aDowns; });
    b.onClick.AddListener([&] { ++bClicks; });

    Tap(Screen(-300, 0));  // lands on the caption, which passes it up to its button
    EXPECT_EQ(aClicks, 1);
    EXPECT_EQ(aDowns, 1);
    EXPECT_EQ(bClicks, 0);

    // The press stays with the first button while the pointer wanders: the look follows the
    // pointer, but the click is decided at the release.
    Press(Screen(-300, 0));
    EXPECT_EQ(a.state(), SelectionState::Pressed);
    MoveTo(Screen(300, 0));
    EXPECT_EQ(a.state(), SelectionState::Normal) << "pressed look only while over it";
    Release(Screen(300, 0));
    EXPECT_EQ(aClicks, 1) << "released elsewhere: no click";
    EXPECT_EQ(bClicks, 0) << "nor on what it was released over";

    Press(Screen(-300, 0));
    MoveTo(Screen(0, 300));
    MoveTo(Screen(-290, 5));
    EXPECT_EQ(a.state(), SelectionState::Pressed);
    // Ten units beside the point of the press but still on the button, so the click counts without
    // an exact return.
    Release(Screen(-290, 5));
    EXPECT_EQ(aClicks, 2) << "back over it before the release";

    // A backdrop drawn over the button takes the tap even though it is no control.
    Make<Image>("backdrop", {0, 0}, {1080, 1920});
    // The backdrop is the newest graphic on the canvas, so it is drawn over everything made before
    // it.
    Tap(Screen(300, 0));
    EXPECT_EQ(bClicks, 0);
    EXPECT_TRUE(ui.IsOverUi(Screen(300, 0)));
}

TEST_F(HitTestTest, CancelledTouchClicksNothing) {
    auto& button = Make<Image>("button", {0, 0}, {300, 150}).gameObject().AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    input.Feed({PointerPhase::Down, Screen(0, 0), 0});
    input.Feed({PointerPhase::Cancel, Screen(0, 0), 0.1});
    driver.RunFrames(2);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button.state(), SelectionState::Normal);
    EXPECT_FALSE(ui.isPointerDown());

    // A normal tap must work straight afterwards, so nothing of the cancelled press may linger.
    Tap(Screen(0, 0));
    EXPECT_EQ(clicks, 1);

    // A press fed to the UI directly is not taken for a cancelled touch of the input's.
    ui.PointerDown(Screen(0, 0));
    // The button must stay held through two frames in which the input has no touch of its own; the
    // release then brings the count from 1 to 2.
    driver.RunFrames(2);
    ui.PointerUp(Screen(0, 0));
    EXPECT_EQ(clicks, 2);
}

}  // namespace
