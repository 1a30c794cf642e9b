/*
 * Checks how an item writes its key's table text to its label, filling in values and a format, and
 * how that text follows a change of language. ItemTables writes two small tables into a temporary
 * content folder, LabelScene runs a scene on that folder, and MakeItem puts an item and its label
 * on one object and wakes them. The tables have to exist before the scene, which is given their
 * root path. The tests then change keys, language or the objects' lives and read the label's text
 * back.
 */
#include <gtest/gtest.h>

#include "LabelScene.h"
#include "game/localisation/LegacyLocalizedItem.h"
#include "game/localisation/LocalizedItem.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Label;
using engine::RichLabel;
using testing::LabelScene;
using testing::TempContent;

// English and German tables for the items; German lacks nothing, its captions are shorter.
struct ItemTables : TempContent {
    explicit ItemTables(const std::string& name) : TempContent(name) {
        Write("EN", R"([
  {"id": "TITLE", "text": "Settings"},
  {"id": "LEVEL", "text": "Level {0}"},
  {"id": "OF", "text": "{0} of {1}"},
  {"id": "EMPTY", "text": ""},
  {"id": "BLANK_HERE", "text": "English text"},
  {"id": "SHORT", "text": "Play"},
  {"id": "LONG", "text": "Watch a video to keep on playing"}
])");
        Write("DE", R"([
  {"id": "TITLE", "text": "Einstellungen"},
  {"id": "LEVEL", "text": "Stufe {0}"},
  {"id": "OF", "text": "{0} von {1}"},
  {"id": "EMPTY", "text": ""},
  {"id": "BLANK_HERE", "text": "  "},
  {"id": "SHORT", "text": "Los"},
  {"id": "LONG", "text": "Weiter"}
])");
    }
};

// An item of either kind on its own label, woken with its fields set.
template <class Item, class LabelType>
struct Made {
    Item* item = nullptr;
    LabelType* label = nullptr;
};

// The label goes on before the item and the fields are set before EndBuild, because the item looks
// for its label and writes the text as it wakes. Callers can therefore read the label at once,
// without running a frame.
template <class Item, class LabelType>
Made<Item, LabelType> MakeItem(LabelScene& s, const std::string& key,
                               std::vector<std::string> values, std::string format) {
    s.scene.BeginBuild();
    GameObject& go = s.Object(key, {0, 0}, {600, 120});
    auto& label = go.AddComponent<LabelType>();
    // A text that neither table holds, so a label the item left alone can be told from one it
    // wrote.
    label.text = "scene text";
    auto& item = go.AddComponent<Item>();
    item.stringId = key;
    item.values = std::move(values);
    item.format = std::move(format);
    s.scene.EndBuild();
    return {&item, &label};
}

// The values go into the text first and the result then replaces {0} in the format: LEVEL with 5
// and "{0}:" turns "Level {0}" into "Level 5" and then into "Level 5:". An empty format leaves the
// text as it is. The marker for an empty text passes through the format like other texts.
TEST(LocalizedItem, WritesTheFormattedTextOfItsKeyOnBothKindsOfLabel) {
    const struct {
        const char* key;
        std::vector<std::string> values;
        const char* format;
        const char* expect;
    } cases[] = {
        {"LEVEL", {"5"}, "", "Level 5"},
        {"TITLE", {}, "{0}!", "Settings!"},
        {"LEVEL", {"5"}, "{0}:", "Level 5:"},
        {"OF", {"3", "7"}, "", "3 of 7"},
        {"OF", {"3"}, "", "3 of {1}"},  // a missing value leaves its placeholder showing
        {"TITLE", {}, "", "Settings"},
        {"EMPTY", {}, "", "[localize this]"},
        {"EMPTY", {}, "<{0}>", "<[localize this]>"},
        {"NO_SUCH_KEY", {}, "", "[Error=NO_SUCH_KEY]"},
        {"", {"5"}, "{0}!", "scene text"},  // no key: the scene's text stays
    };
    ItemTables tables("item_format");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " / " + c.format);
        LabelScene s(tables.root.string());
        const auto rich = MakeItem<LocalizedItem, RichLabel>(s, c.key, c.values, c.format);
        EXPECT_EQ(rich.label->text, c.expect);
        const auto plain = MakeItem<LegacyLocalizedItem, Label>(s, c.key, c.values, c.format);
        EXPECT_EQ(plain.label->text, c.expect);
        EXPECT_EQ(s.log.CountAtLeast(engine::LogLevel::Error), 0);
    }
}

TEST(LocalizedItem, FindsItsLabelOrWritesNothing) {
    ItemTables tables("item_label");
    LabelScene s(tables.root.string());
    s.scene.BeginBuild();
    // A label set in the scene on another object wins over one on the same object.
    GameObject& go = s.Object("item", {0, 0}, {600, 120});
    auto& own = go.AddComponent<RichLabel>();
    auto& other = s.Object("other", {0, 200}, {600, 120}).AddComponent<RichLabel>();
    auto& item = go.AddComponent<LocalizedItem>();
    item.stringId = "TITLE";
    // Set before the build ends, so the item finds its field filled when it wakes and does not
    // take the label beside it.
    item.textField = &other;
    // Without any label: nothing written, nothing logged.
    GameObject& bare = s.Object("bare", {0, -200}, {600, 120});
    auto& lonely = bare.AddComponent<LocalizedItem>();
    lonely.stringId = "TITLE";
    // A plain label is not a rich one, and the other way round.
    bare.AddComponent<LegacyLocalizedItem>().stringId = "LEVEL";
    s.scene.EndBuild();

    EXPECT_EQ(other.text, "Settings");
    EXPECT_EQ(own.text, "");
    EXPECT_FALSE(lonely.textField);
    s.driver.RunFrames(2);
    EXPECT_EQ(s.log.CountAtLeast(engine::LogLevel::Warning), 0);
}

// The listener count is followed through the test: four items give 4, destroying one leaves 3,
// enabling two again makes 5, and destroying the title, which has two by then, leaves 3.
TEST(LocalizedItem, FollowsLanguageChangesWhileDisabledAndStopsOnceDestroyed) {
    ItemTables tables("item_language");
    LabelScene s(tables.root.string());
    const auto title = MakeItem<LocalizedItem, RichLabel>(s, "TITLE", {}, "{0}:");
    const auto level = MakeItem<LegacyLocalizedItem, Label>(s, "LEVEL", {"2"}, "");
    const auto blank = MakeItem<LocalizedItem, RichLabel>(s, "BLANK_HERE", {}, "");
    const auto gone = MakeItem<LocalizedItem, RichLabel>(s, "TITLE", {}, "");
    LocaleService& service = LocaleService::Instance();
    const int listeners = service.onLanguageChanged.ListenerCount();
    EXPECT_EQ(listeners, 4);

    // One item is switched off itself, the other through its whole object. Both must keep
    // listening, as their texts are checked while they are still off.
    title.item->SetEnabled(false);
    level.label->gameObject().SetActive(false);
    s.scene.Destroy(&gone.item->gameObject());
    // Destroy only queues the object, so the count is read after a frame has run.
    s.driver.RunFrame();
    EXPECT_EQ(service.onLanguageChanged.ListenerCount(), 3);

    service.SetLanguage("German");
    EXPECT_EQ(title.label->text, "Einstellungen:");
    EXPECT_EQ(level.label->text, "Stufe 2");
    EXPECT_EQ(blank.label->text, "English text") << "a blank translation shows the English text";

    // Each enable adds a listener; the text stays the same however often it is rewritten.
    title.item->SetEnabled(true);
    level.label->gameObject().SetActive(true);
    EXPECT_EQ(service.onLanguageChanged.ListenerCount(), 5);
    service.SetLanguage("English");
    EXPECT_EQ(title.label->text, "Settings:");
    EXPECT_EQ(level.label->text, "Level 2");

    s.scene.Destroy(&title.item->gameObject());
    s.driver.RunFrame();
    EXPECT_EQ(service.onLanguageChanged.ListenerCount(), 3) << "both of its listeners leave";
    // A listener left behind by the title would now write to a destroyed label.
    service.SetLanguage("German");
    EXPECT_EQ(level.label->text, "Stufe 2");
}

TEST(LocalizedItem, CodeThatSetsTheKeyAppliesItItself) {
    ItemTables tables("item_code");
    LabelScene s(tables.root.string());
    const auto tile = MakeItem<LocalizedItem, RichLabel>(s, "", {}, "");
    EXPECT_EQ(tile.label->text, "scene text");
    tile.item->stringId = "LEVEL";
    tile.item->values = {"9"};
    tile.item->ApplyLocalizedString();
    EXPECT_EQ(tile.label->text, "Level 9");
    tile.item->values = {"10"};  // the filled text is kept only while its inputs stay
    tile.item->ApplyLocalizedString();
    EXPECT_EQ(tile.label->text, "Level 10");
    // Only the format changes here, so a filled text kept by key and values alone would still read
    // "Level 10".
    tile.item->format = "[{0}]";
    tile.item->ApplyLocalizedString();
    EXPECT_EQ(tile.label->text, "[Level 10]");
}

TEST(LocaleService, FieldActionsOnRichLabelsFollowTheLanguage) {
    ItemTables tables("field_rich");
    LabelScene s(tables.root.string());
    GameObject& go = s.Object("label", {0, 0}, {600, 120});
    auto& label = go.AddComponent<RichLabel>();
    LocaleService& service = LocaleService::Instance();
    // The action runs once when added, which gives "Settings 3" before any change, and again when
    // the language changes. It has to look the string up inside the lambda; a string fetched
    // beforehand would stay English.
    service.AddLocalizedFieldAction(label, [&] { return service.GetString("TITLE") + " 3"; });
    EXPECT_EQ(label.text, "Settings 3");
    service.SetLanguage("German");
    EXPECT_EQ(label.text, "Einstellungen 3");
}

}  // namespace
}  // namespace game
