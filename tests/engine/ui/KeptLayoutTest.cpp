// The UI keeps what it placed between frames and redoes only what a change touches. Each case
// changes one thing on a settled board and runs one frame; what is laid out, hit and drawn
// must then match a board that had the change from the start and was placed from scratch.
#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "UiFixture.h"

namespace {

using namespace uitest;

// Both sides of a comparison are built by this one constructor, so a difference between two boards
// comes from the change or from when it was applied. The scene is declared first because the
// driver, the input system and the UI system are initialised from it, in declaration order. The
// raw pointers refer to objects the scene owns; after a case destroys a row or the badge, its
// pointer here is stale and must not be followed.
struct Board {
    Scene scene;
    HeadlessDriver driver{scene};
    InputSystem& input = scene.AddSystem<InputSystem>();
    UiSystem& ui = UiSystem::For(scene);
    GameObject* canvas = nullptr;
    RectTransform* panel = nullptr;
    RectTransform* column = nullptr;
    VerticalLayoutGroup* group = nullptr;
    std::vector<RectTransform*> rows;
    Label* caption = nullptr;
    Image* badge = nullptr;
    RectMask* mask = nullptr;
    GameObject* popup = nullptr;  // a nested canvas drawn as a layer of its own, hidden

    // Adds the RectTransform before the caller adds a graphic or layout group. Anchors and pivot
    // keep their defaults unless the caller changes them afterwards, as the caption does.
    RectTransform& Rect(const std::string& name, Transform& parent, Vector2 pos, Vector2 size) {
        GameObject& go = scene.CreateObject(name, &parent);
        auto& rt = go.AddComponent<RectTransform>();
        rt.anchoredPosition = pos;
        rt.sizeDelta = size;
        return rt;
    }

    Board() {
        ui.SetScreenSize({1080, 1920});
        canvas = &scene.CreateObject("canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<GraphicRaycaster>();
        panel = &Rect("panel", canvas->transform(), {0, 200}, {800, 900});
        panel->gameObject().AddComponent<Image>();
        // Added now but disabled, so that one case can switch clipping on without also adding a
        // component.
        mask = &panel->gameObject().AddComponent<RectMask>();
        mask->SetEnabled(false);
        // The anchors set below span the panel's width, so the -40 is an inset, not a width: 800 -
        // 40 = 760. With the pivot at the top, the caption hangs from the panel's upper edge and
        // follows it when the panel is resized.
        RectTransform& captionRect = Rect("caption", panel->transform(), {0, 0}, {-40, 120});
        captionRect.SetAnchors({0, 1}, {1, 1});
        captionRect.pivot = {0.5f, 1};
        caption = &captionRect.gameObject().AddComponent<Label>();
        caption->text = "Settings";
        caption->fontSize = 48;
        column = &Rect("column", panel->transform(), {0, -100}, {600, 100});
        group = &column->gameObject().AddComponent<VerticalLayoutGroup>();
        // The height of 100 given to the column is only a start: three rows of 80 with two gaps of
        // 10 need 260.
        group->fitHeightToContent = true;
        group->spacing = 10;
        for (int i = 0; i < 3; ++i) {
            RectTransform& row =
                Rect("row" + std::to_string(i), column->transform(), {0, 0}, {500, 80});
            row.gameObject().AddComponent<Image>();
            rows.push_back(&row);
        }
        badge = &Rect("badge", panel->transform(), {300, 400}, {120, 120})
                     .gameObject()
                     .AddComponent<Image>();
        popup = &Rect("popup", canvas->transform(), {0, -300}, {400, 300}).gameObject();
        auto& nested = popup->AddComponent<Canvas>();
        nested.overrideSorting = true;
        nested.sortingOrder = 5;
        Rect("popupFace", popup->transform(), {0, 0}, {380, 280})
            .gameObject()
            .AddComponent<Image>();
        // Hidden last, once its canvas and face exist, so a case only has to activate it.
        popup->SetActive(false);
    }

    // Holds copies, with the object's name in place of a pointer, so a list taken before a change
    // stays readable after objects are destroyed and can be compared with another board's.
    struct Seen {
        std::string name;
        // The namespace is needed: inside Board, plain Rect names the member function above.
        engine::Rect screen, clip;
        float pixelScale;
        bool raycast;
        int sortingOrder;
    };
    std::vector<Seen> Items() {
        std::vector<Seen> out;
        for (const UiSystem::Item& it : ui.Collect())
            out.push_back({it.graphic->gameObject().name(), it.paint.screenRect, it.paint.clip,
                           it.paint.pixelScale, it.raycast, it.sortingOrder});
        return out;
    }
    std::vector<RecordingPainter::Call> Drawn() {
        RecordingPainter painter;
        ui.Draw(painter);
        return painter.calls;
    }
    std::string HitAt(Vector2 p) {
        Graphic* g = ui.Raycast(p);
        return g ? g->gameObject().name() : "nothing";
    }
};

struct Case {
    const char* what;
    std::function<void(Board&)> change;
};

// The changes reach objects only through the board they are given, since each runs on two boards.
// The descriptions also serve as test names, and the test body compares against "a text" and "a
// destroyed object", so rewording those two means changing it there as well.
const Case kCases[] = {
    {"a rect's size",
     [](Board& b) {
         // The caption has to follow although its own values stay put: its width becomes 700 - 40
         // = 660.
         b.panel->sizeDelta = {700, 1000};
     }},
    {"a rect's position",
     [](Board& b) {
         b.badge->rectTransform()->anchoredPosition = {-250, 0};
     }},
    {"a rect's anchors",
     [](Board& b) {
         b.badge->rectTransform()->SetAnchors({0, 0}, {0, 0});
     }},
    {"a parent's scale",
     [](Board& b) {
         // The panel's children keep their own values but must shrink with it: the badge goes from
         // 120 to 96 pixels wide.
         b.panel->transform().SetLocalScale({0.8f, 0.8f, 1});
     }},
    {"a row's height in a column", [](Board& b) { b.rows[1]->sizeDelta.y = 150; }},
    {"the column's settings", [](Board& b) { b.group->spacing = 40; }},
    {"a text", [](Board& b) { b.caption->text = "Sound and music"; }},
    {"a row's activation", [](Board& b) { b.rows[0]->gameObject().SetActive(false); }},
    {"a nested canvas's activation", [](Board& b) { b.popup->SetActive(true); }},
    {"a nested canvas's order",
     [](Board& b) {
         // Activated as well, because the order of a hidden canvas would not show in the items.
         b.popup->SetActive(true);
         b.popup->GetComponent<Canvas>()->sortingOrder = -1;
     }},
    {"a graphic disabled", [](Board& b) { b.badge->SetEnabled(false); }},
    {"a graphic that stops taking hits", [](Board& b) { b.badge->raycastTarget = false; }},
    {"a mask enabled", [](Board& b) { b.mask->SetEnabled(true); }},
    {"the raycaster disabled",
     [](Board& b) { b.canvas->GetComponent<GraphicRaycaster>()->SetEnabled(false); }},
    {"the canvas size",
     [](Board& b) {
         // A different aspect ratio too (0.45 instead of 0.5625), so this is not just a uniform
         // shrink.
         b.ui.SetScreenSize({720, 1600});
     }},
    {"the canvas's reference",
     [](Board& b) {
         // 1080 / 720 and 1920 / 1280 are both 1.5, so the scale is the same whichever side it is
         // taken from.
         b.canvas->GetComponent<Canvas>()->referenceResolution = {720, 1280};
     }},
    {"a new child",
     [](Board& b) {
         b.Rect("extra", b.column->transform(), {0, 0}, {500, 60})
             .gameObject()
             .AddComponent<Image>();
     }},
    {"a component added",
     [](Board& b) { b.rows[2]->gameObject().AddComponent<Label>().text = "Third"; }},
    {"a new parent",
     [](Board& b) { b.badge->transform().SetParent(&b.column->transform(), false); }},
    {"the sibling order", [](Board& b) { b.rows[2]->transform().SetAsFirstSibling(); }},
    {"a destroyed object", [](Board& b) { b.scene.Destroy(&b.rows[1]->gameObject()); }},
    {"a destroyed component", [](Board& b) { b.scene.Destroy(b.badge); }},
};

class KeptLayoutTest : public ::testing::TestWithParam<Case> {};

TEST_P(KeptLayoutTest, TheNextFrameShowsTheChange) {
    const Case& c = GetParam();
    auto kept = std::make_unique<Board>();
    // Lets the board settle, so that there is a kept layout for the change to act on.
    kept->driver.RunFrames(3);
    const auto before = kept->Items();
    c.change(*kept);
    kept->driver.RunFrame();

    auto fresh = std::make_unique<Board>();
    // Applied before this board has run a frame, so no earlier layout can leak into the expected
    // result.
    c.change(*fresh);
    fresh->driver.RunFrame();

    const auto keptItems = kept->Items(), freshItems = fresh->Items();
    // Stops the case here on a mismatch, since the loop indexes both lists. Comparing by index
    // also checks the order of the items, which the sibling order case relies on.
    ASSERT_EQ(keptItems.size(), freshItems.size()) << c.what;
    bool differs = keptItems.size() != before.size();
    for (std::size_t i = 0; i < keptItems.size(); ++i) {
        const auto &k = keptItems[i], &f = freshItems[i];
        EXPECT_EQ(k.name, f.name) << c.what << ", item " << i;
        EXPECT_EQ(k.screen, f.screen) << c.what << ", " << k.name;
        EXPECT_EQ(k.clip, f.clip) << c.what << ", " << k.name;
        EXPECT_EQ(k.pixelScale, f.pixelScale) << c.what << ", " << k.name;
        EXPECT_EQ(k.raycast, f.raycast) << c.what << ", " << k.name;
        EXPECT_EQ(k.sortingOrder, f.sortingOrder) << c.what << ", " << k.name;
        // Measures the change against the settled board, not the fresh one. The pixel scale is
        // left out, so a case that altered nothing else would count as changing nothing.
        if (!differs && i < before.size())
            differs = k.name != before[i].name || k.screen != before[i].screen ||
                      k.clip != before[i].clip || k.raycast != before[i].raycast ||
                      k.sortingOrder != before[i].sortingOrder;
    }

    const auto keptCalls = kept->Drawn(), freshCalls = fresh->Drawn();
    ASSERT_EQ(keptCalls.size(), freshCalls.size()) << c.what;
    for (std::size_t i = 0; i < keptCalls.size(); ++i) {
        EXPECT_EQ(keptCalls[i].text, freshCalls[i].text) << c.what << ", call " << i;
        EXPECT_EQ(keptCalls[i].utf8, freshCalls[i].utf8) << c.what << ", call " << i;
        EXPECT_EQ(keptCalls[i].topLeft, freshCalls[i].topLeft) << c.what << ", call " << i;
        EXPECT_EQ(keptCalls[i].size, freshCalls[i].size) << c.what << ", call " << i;
        EXPECT_EQ(keptCalls[i].pixelSize, freshCalls[i].pixelSize) << c.what << ", call " << i;
        EXPECT_EQ(keptCalls[i].clip, freshCalls[i].clip) << c.what << ", call " << i;
    }
    // On the unchanged board, with y running down from the top, these are the positions of the
    // badge, panel, column and popup. The badge, for example, is at 540 + 300 = 840 and 960 - 200
    // - 400 = 360.
    for (Vector2 p : {Vector2{840, 360}, Vector2{540, 760}, Vector2{540, 860}, Vector2{540, 1260}})
        EXPECT_EQ(kept->HitAt(p), fresh->HitAt(p)) << c.what << " at " << p.x << ", " << p.y;

    // The column is laid out as from scratch too.
    if (kept->column) {
        // The column has no graphic of its own, so its size is not among the items compared above.
        EXPECT_EQ(kept->column->sizeDelta, fresh->column->sizeDelta) << c.what;
        // Rows that were destroyed or hidden are not laid out.
        for (std::size_t i = 0; i < kept->rows.size(); ++i)
            if ((c.what != std::string("a destroyed object") || i != 1) &&
                kept->rows[i]->gameObject().activeSelf()) {
                EXPECT_EQ(kept->rows[i]->anchoredPosition, fresh->rows[i]->anchoredPosition)
                    << c.what << ", row " << i;
            }
    }
    // A change the case does not show proves nothing: every case must move something
    // (a text only shows in what is drawn).
    if (std::string(c.what) != "a text") {
        EXPECT_TRUE(differs) << c.what << " changed nothing that the UI keeps";
    }
}

INSTANTIATE_TEST_SUITE_P(OneChange, KeptLayoutTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // GoogleTest accepts only letters, digits and underscores here, so "a
                             // rect's size" becomes "arectssize". Names must be unique, so two
                             // descriptions may not differ in spaces or punctuation alone.
                             std::string name;
                             for (const char* p = info.param.what; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

}  // namespace
