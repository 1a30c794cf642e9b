/*
 * Checks two ways of giving a group of auto-sized labels one common font size: LocalizedItem with
 * a list of linked items over RichLabels, and LinkedTexts over plain Labels. In both the smallest
 * size that a member needs becomes the maximum of the whole group. Objects are made between
 * BeginBuild and EndBuild so that components wake with their fields and lists filled. The common
 * size is settled while frames run, so the tests run frames before they expect it.
 */
#include <gtest/gtest.h>

#include "LabelScene.h"
#include "game/localisation/LinkedTexts.h"
#include "game/localisation/LocalizedItem.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Label;
using engine::RichLabel;
using testing::LabelScene;
using testing::TempContent;

// Two captions side by side: in English one of them is long, in German both are short.
struct CaptionTables : TempContent {
    // The tables are written in the constructor, so declaring this member before the LabelScene
    // puts the files in place before the scene is given their root.
    explicit CaptionTables(const std::string& name) : TempContent(name) {
        Write("EN", R"([{"id": "SHORT", "text": "Play"},
                        {"id": "LONG", "text": "Watch a video to keep on playing"}])");
        Write("DE", R"([{"id": "SHORT", "text": "Los"}, {"id": "LONG", "text": "Weiter"}])");
    }
};

struct Caption {
    LocalizedItem* item = nullptr;
    RichLabel* label = nullptr;
};

// Only the short caption carries a list, so it alone drives the group; the long one is a passive
// member.
struct LinkedCaptions : ::testing::Test {
    static constexpr float kMax = 80;
    CaptionTables tables{"linked"};
    LabelScene s{tables.root.string()};
    Caption shortOne, longOne;
    float longOwnSize = 0;  // what the long caption needs on its own

    void SetUp() override {
        s.scene.BeginBuild();
        shortOne = Make("SHORT", {-300, 0});
        longOne = Make("LONG", {300, 0});
        // Set after both captions exist, because the list holds pointers to the items, and before
        // EndBuild, so that the item wakes with it.
        shortOne.item->linkedFontSizeItems = {longOne.item};
        s.scene.EndBuild();
        // No frame has run yet, so both labels still show their own best fit. The margin of 10
        // keeps the two sizes clearly apart; were they equal, the tests would pass without any
        // sharing.
        longOwnSize = longOne.label->fontSizeUsed();
        ASSERT_LT(longOwnSize, kMax - 10);
        ASSERT_FLOAT_EQ(shortOne.label->fontSizeUsed(), kMax);
    }

    Caption Make(const std::string& key, engine::Vector2 position) {
        GameObject& go = s.Object(key, position, {500, 120});
        Caption c;
        c.label = &s.Rich(go, kMax);
        c.item = &go.AddComponent<LocalizedItem>();
        c.item->stringId = key;
        return c;
    }

    // The common size is imposed through fontSizeMax, and fontSizeUsed shows that the text then
    // really fits at that maximum.
    void ExpectBoth(float size, const char* when) {
        SCOPED_TRACE(when);
        for (const Caption* c : {&shortOne, &longOne}) {
            EXPECT_FLOAT_EQ(c->label->fontSizeMax, size) << c->item->stringId;
            EXPECT_FLOAT_EQ(c->label->fontSizeUsed(), size) << c->item->stringId;
        }
    }
};

TEST_F(LinkedCaptions, ShareTheSmallerSizeAfterOneFrameAndGrowBackWithShorterTexts) {
    s.driver.RunFrame();
    ExpectBoth(longOwnSize, "one frame after start");
    s.driver.RunFrames(3);
    ExpectBoth(longOwnSize, "settled");
    // Taken again at start, when every linked item has found its label: in list order, this
    // item first. Unlinked items keep none.
    ASSERT_TRUE(shortOne.item->defaultLinkedSizes());
    const auto& taken = *shortOne.item->defaultLinkedSizes();
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_TRUE(taken[0].first == shortOne.item);
    EXPECT_TRUE(taken[1].first == longOne.item);
    EXPECT_FLOAT_EQ(taken[1].second, kMax);
    EXPECT_FALSE(longOne.item->defaultLinkedSizes());

    // The text changes at once but the size only with the next frame. By now both maxima are down
    // at longOwnSize, so growing to 80 depends on the maxima taken at start.
    LocaleService::Instance().SetLanguage("German");
    EXPECT_EQ(longOne.label->text, "Weiter");
    s.driver.RunFrame();
    ExpectBoth(kMax, "German");

    LocaleService::Instance().SetLanguage("English");
    s.driver.RunFrame();
    ExpectBoth(longOwnSize, "English again");
}

TEST_F(LinkedCaptions, EnablingAgainKeepsTheMaximaTheLabelsWereMadeWith) {
    s.driver.RunFrames(2);
    ExpectBoth(longOwnSize, "settled");
    // The shared size is the routine's own doing; the group may still grow back to 80.
    shortOne.item->gameObject().SetActive(false);
    // At this moment the labels' maxima hold the shared size. If enabling took those as the
    // defaults, the German texts could not reach 80.
    shortOne.item->gameObject().SetActive(true);
    s.driver.RunFrame();
    LocaleService::Instance().SetLanguage("German");
    s.driver.RunFrame();
    ExpectBoth(kMax, "German after enabling again");

    // A maximum that game code set itself is taken as it is.
    longOne.label->fontSizeMax = 40;
    shortOne.item->SetEnabled(false);
    // The texts are still German and would fit at 80, so the 40 on both labels can only come from
    // the lowered maximum.
    shortOne.item->SetEnabled(true);
    s.driver.RunFrame();
    ExpectBoth(40, "after the long label's maximum was lowered");
}

TEST_F(LinkedCaptions, ALinkedItemThatIsGoneIsLeftOut) {
    s.driver.RunFrame();
    s.scene.Destroy(&longOne.item->gameObject());
    s.driver.RunFrame();
    // The list still names the destroyed item. With it left out nothing holds the short caption
    // down, so it returns to 80.
    shortOne.item->UpdateLinkedSizeItems();
    s.driver.RunFrame();
    EXPECT_FLOAT_EQ(shortOne.label->fontSizeMax, kMax);
    EXPECT_FLOAT_EQ(shortOne.label->fontSizeUsed(), kMax);

    // Inactive, the routine does not start.
    shortOne.item->gameObject().SetActive(false);
    // The 20 is a marker: a routine that ran would put the maximum back to 80, so its staying at
    // 20 for two frames shows that none did.
    shortOne.label->fontSizeMax = 20;
    shortOne.item->UpdateLinkedSizeItems();
    s.driver.RunFrames(2);
    EXPECT_FLOAT_EQ(shortOne.label->fontSizeMax, 20);
}

// Plain labels whose best fits settle at chosen sizes: one line in a box just tall enough.
struct PlainGroup : ::testing::Test {
    LabelScene s;
    std::vector<Label*> labels;

    // The box is as high as the text laid out at fitsAt, plus half a unit so that rounding does
    // not push that size out while the next whole size stays too tall. The width of 1000 leaves
    // the height as the limit.
    Label& Make(const std::string& text, int fitsAt, float y) {
        engine::TextLayout layout;
        engine::DefaultTextMetrics().Layout(text, static_cast<float>(fitsAt), 0, 1, layout);
        GameObject& go = s.Object(text, {0, y}, {1000, layout.height + 0.5f});
        Label& label = go.AddComponent<Label>();
        label.text = text;
        label.resizeTextForBestFit = true;
        label.resizeTextMinSize = 10;
        label.resizeTextMaxSize = 40;
        labels.push_back(&label);
        return label;
    }
    // Links the labels made so far, so it has to come after the Make calls; labels made later are
    // not in the list.
    LinkedTexts& Link() {
        s.scene.BeginBuild();
        LinkedTexts& linked = s.scene.CreateObject("linked").AddComponent<LinkedTexts>();
        for (Label* l : labels)
            linked.m_TextList.push_back(l);
        s.scene.EndBuild();
        return linked;
    }
};

TEST_F(PlainGroup, AllTakeTheSmallestBestFitAfterTheSceneStarts) {
    Make("Sound", 30, 300);
    Make("Vibration", 24, 0);
    Make("Music", 28, -300);
    LinkedTexts& linked = Link();
    EXPECT_EQ(linked.m_Size, 1);
    s.driver.RunFrame();  // starts: every label fits as large as it can
    // The first frame lifts each maximum to 1000 so that every label shows what it could use. The
    // second takes the minimum of 30, 24 and 28 and sets 24 on all.
    const int own[] = {30, 24, 28};
    for (std::size_t i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(labels[i]->resizeTextMaxSize, 1000);
        ASSERT_EQ(labels[i]->fontSizeUsedForBestFit(), own[i]) << labels[i]->text;
    }
    s.driver.RunFrame();
    EXPECT_EQ(linked.m_Size, 24);
    for (Label* l : labels) {
        EXPECT_EQ(l->resizeTextMaxSize, 24) << l->text;
        EXPECT_EQ(l->fontSizeUsedForBestFit(), 24) << l->text;
    }

    // Given more room, the narrowest label no longer holds the group back.
    labels[1]->rectTransform()->sizeDelta.y *= 3;
    // Three times the height lets "Vibration" fit far above 28, so the minimum moves to the 28 of
    // "Music".
    linked.SetSizes();
    s.driver.RunFrame();
    EXPECT_EQ(linked.m_Size, 28);
    for (Label* l : labels)
        EXPECT_EQ(l->resizeTextMaxSize, 28) << l->text;
}

TEST_F(PlainGroup, EmptyOrVanishedLabelsChangeNothing) {
    LinkedTexts& empty = Link();
    s.driver.RunFrames(2);
    // With no label to measure, the size keeps its starting value of 1.
    EXPECT_EQ(empty.m_Size, 1);

    Make("Sound", 30, 300);
    Make("Music", 28, -300);
    LinkedTexts& linked = Link();
    // The list now starts with a null and goes on with a label that is about to be destroyed. Both
    // have to be passed over, which leaves "Music" to set 28.
    linked.m_TextList.insert(linked.m_TextList.begin(), nullptr);
    s.scene.Destroy(&labels[0]->gameObject());
    s.driver.RunFrames(2);
    EXPECT_EQ(linked.m_Size, 28);
    EXPECT_EQ(labels[1]->resizeTextMaxSize, 28);
}

}  // namespace
}  // namespace game
