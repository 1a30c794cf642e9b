/*
 * Drives LocaleService inside a scene with test tables and a made-up device: choice of language at
 * start, lookup with its English fallback, switching, bound labels, lifetime, number formatting
 * and the character list. The service is created by the first Service() call and dies with the
 * scene, so each test or table row makes its own fixture. Device, override and content root have
 * to be set before that first call, because set-up reads them. Lookups go to the current table
 * first and to the separate English default table only for blank texts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <locale>
#include <sstream>

#include "LocaleFixture.h"

namespace game {
namespace {

using testing::LocaleFixture;
using testing::TempContent;

// Keeps only the messages of the start-up sequence, in their order, so that other log lines do not
// disturb an exact comparison.
std::vector<std::string> LocaleLogLines(const engine::LogCapture& log) {
    std::vector<std::string> lines;
    for (const auto& l : log.Lines())
        if (l.text.starts_with("Localization: CultureInfo") ||
            l.text.starts_with("Localization: Set Language") ||
            l.text.starts_with("Default Language") || l.text.starts_with("Language changed") ||
            l.text.find("LocaleService Run") != std::string::npos)
            lines.push_back(l.text);
    return lines;
}

TEST(LocaleService, SetUpPicksTheCultureFirstThenTheSystemLanguage) {
    // "Spanish (Spain)" is matched as a culture. "Spanish (Mexico)" is not, so the system's
    // "Spanish" decides. For Swedish neither name leads to a language and English remains.
    const struct {
        const char* culture;
        const char* system;
        const char* expectLanguage;
        const char* expectHello;
    } cases[] = {
        {"Spanish (Spain)", "Spanish", "Spanish (Spain)", "Hola desde España"},
        {"Spanish (Mexico)", "Spanish", "Spanish", "Hola desde Latinoamérica"},
        {"German (Germany)", "German", "German", "Hallo"},
        {"Swedish (Sweden)", "Swedish", "English", "Hello"},
        {"", "Unknown", "English", "Hello"},
        // Listed, but the fixture has no table for it.
        {"", "ChineseSimplified", "English", "Hello"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.culture + std::string(" / ") + c.system);
        LocaleFixture f;
        f.Device(c.culture, c.system);
        LocaleService& s = f.Service();
        EXPECT_EQ(s.CurrentLanguage(), c.expectLanguage);
        EXPECT_EQ(s.GetString("HELLO"), c.expectHello);
    }
}

TEST(LocaleService, SetUpLogsItsStepsInOrder) {
    LocaleFixture f;
    f.Device("Swedish (Sweden)", "Swedish");
    f.Service();
    // English is loaded as the default before the device is asked. The culture then finds nothing,
    // so the system's "Swedish" is requested and ends in English. The "Set Language" line names
    // the request, not the result.
    const std::vector<std::string> expected = {
        "Default Language changed: English",
        "Localization: CultureInfo.CurrentUICulture.DisplayName = Swedish (Sweden)",
        "Language changed: Swedish, result: English",
        "Localization: Set Language to \"Swedish\"",
        "<color=yellow>LocaleService Run</color>",
    };
    EXPECT_EQ(LocaleLogLines(f.log), expected);
    // Falling back from a language that is not offered counts as normal and logs no warning.
    EXPECT_EQ(f.log.CountAtLeast(engine::LogLevel::Warning), 0);
}

TEST(LocaleService, LanguageOverrideTakesANameOrACode) {
    // The device reports German, so Spanish can only come from the override, whether given as a
    // name or as a table code.
    for (const char* asked : {"Spanish (Spain)", "ES-EU"}) {
        SCOPED_TRACE(asked);
        LocaleFixture f;
        f.Device("German (Germany)", "German");
        DeviceLanguageSource::SetOverride(asked);
        EXPECT_EQ(f.Service().CurrentLanguage(), "Spanish (Spain)");
        EXPECT_EQ(f.Service().GetString("HELLO"), "Hola desde España");
    }
}

TEST(LocaleService, GetStringFallsBackOnlyForBlankTexts) {
    LocaleFixture f;
    f.Device("Spanish (Spain)", "Spanish");
    LocaleService& s = f.Service();
    const struct {
        const char* key;
        const char* expect;
    } cases[] = {
        {"HELLO", "Hola desde España"},
        {"BLANK_IN_SPAIN", "Blank in Spain"},    // no "text": English is asked
        {"SPACES_IN_SPAIN", "Spaces in Spain"},  // blanks of any script count
        {"BLANK_EVERYWHERE", " "},               // no English either: the stored blank
        {"ONLY_SPAIN", "Solo en España"},
        {"ONLY_ENGLISH", "[Error=ONLY_ENGLISH]"},  // never English for a missing key
        {"NOWHERE", "[Error=NOWHERE]"},
        {"hello", "[Error=hello]"},  // keys are case-sensitive
    };
    for (const auto& c : cases)
        EXPECT_EQ(s.GetString(c.key), c.expect) << c.key;
    // An overlong form of a space is broken text, not a blank one: it is kept as it is.
    s.SetString("SPACES_IN_SPAIN", "\xC0\xA0");
    // Decoded leniently, these two bytes would give U+0020, the text would count as blank and the
    // English one would come back instead.
    EXPECT_EQ(s.GetString("SPACES_IN_SPAIN"), "\xC0\xA0");
    // Only the current table is asked: an entry with a blank text counts as present, one that
    // exists in English alone does not.
    EXPECT_TRUE(s.IsContainsLocale("BLANK_IN_SPAIN"));
    EXPECT_FALSE(s.IsContainsLocale("ONLY_ENGLISH"));
}

TEST(LocaleService, GetStringArrayKeepsEmptyParts) {
    LocaleFixture f;
    // Two separators in a row give an empty part, which keeps the later parts at their positions.
    const auto parts = f.Service().GetStringArray("PARTS", '|');
    EXPECT_EQ(parts, (std::vector<std::string>{"a", "b", "", "c"}));
    // The error text of a missing key goes through the same split and, holding no separator, comes
    // back as the only part.
    EXPECT_EQ(f.Service().GetStringArray("NOWHERE", '|'),
              (std::vector<std::string>{"[Error=NOWHERE]"}));
}

TEST(LocaleService, TableReadingRulesApplyToLoadedTables) {
    LocaleFixture f;
    f.Device("German (Germany)", "German");
    LocaleService& s = f.Service();
    EXPECT_EQ(s.GetString("TWICE"), "second");
    EXPECT_EQ(s.GetString("NUMBER"), "42");
    // "hello" and "HELLO" live side by side in one table, so folding the case of keys would lose
    // one of them.
    EXPECT_EQ(s.GetString("hello"), "lower-case key");
    EXPECT_EQ(s.GetString("HELLO"), "Hallo");
    // The element without an id and the one that is no object are skipped, and say so.
    EXPECT_EQ(f.log.Count("text_DE.json: element"), 2);
}

TEST(LocaleService, SetLanguageMergesIntoTheCurrentTableAndReports) {
    LocaleFixture f;
    f.Device("Spanish (Spain)", "Spanish");
    LocaleService& s = f.Service();
    int changed = 0, called = 0;
    s.onLanguageChanged.AddListener([&] {
        ++changed;
        EXPECT_EQ(s.GetString("HELLO"), "Hallo") << "listeners run after the table is loaded";
    });
    // Drops the start-up messages, among them a "Language changed" line, so that the checks below
    // see only what this switch logs.
    f.log.Clear();

    const auto result = s.SetLanguage("German", [&] { ++called; });
    // The pair holds the language reached and the code of its table.
    EXPECT_EQ(result, (std::pair<std::string, std::string>{"German", "DE"}));
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(f.log.Contains("Language changed: German, result: German"));
    // The Spanish entries that German lacks stay.
    EXPECT_EQ(s.GetString("ONLY_SPAIN"), "Solo en España");
}

TEST(LocaleService, SetLanguageFallsBackToEnglish) {
    const struct {
        const char* lang;
        const char* errorNaming;  // null: no error expected
    } cases[] = {
        {"Klingon", nullptr},
        {"French", "text_FR.json"},   // listed, no table
        {"Russian", "text_RU.json"},  // listed, broken table
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        LocaleFixture f;
        LocaleService& s = f.Service();
        // Start-up has already logged a change to English; without clearing, old lines could
        // satisfy the checks below.
        f.log.Clear();
        const auto result = s.SetLanguage(c.lang);
        // The result names what was reached, not what was asked for, so a caller can tell a
        // fallback by comparing the two.
        EXPECT_EQ(result, (std::pair<std::string, std::string>{"English", "EN"}));
        EXPECT_EQ(s.CurrentLanguage(), "English");
        EXPECT_EQ(s.GetString("HELLO"), "Hello");
        EXPECT_TRUE(
            f.log.Contains("Language changed: " + std::string(c.lang) + ", result: English"));
        // A listed language whose table is absent or broken has a file to name in the error; an
        // unknown name has none.
        if (c.errorNaming) {
            EXPECT_TRUE(f.log.Contains(c.errorNaming));
        }
    }
}

TEST(LocaleService, WithoutAUsableEnglishTableKeysShowAsErrors) {
    const struct {
        const char* name;
        const char* english;  // null: no English table at all
    } cases[] = {{"missing", nullptr}, {"broken", "{\"id\": \"HELLO\"}"}, {"empty", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempContent content(c.name);
        if (c.english) content.Write("EN", c.english);
        // HELLO exists only in German here, so until the switch it must show as an error. BLANK
        // has no text at all.
        content.Write("DE", R"([{"id": "HELLO", "text": "Hallo"}, {"id": "BLANK"}])");
        LocaleFixture f(content.root.string());
        f.Device("Swedish (Sweden)", "Swedish");
        LocaleService& s = f.Service();
        EXPECT_EQ(s.CurrentLanguage(), "English");
        EXPECT_EQ(s.GetString("HELLO"), "[Error=HELLO]");
        EXPECT_GE(f.log.CountAtLeast(engine::LogLevel::Error), 1);
        EXPECT_TRUE(f.log.Contains("text_EN.json"));

        // A failed English table does not block a later switch, since German is read from its own
        // file.
        EXPECT_EQ(s.SetLanguage("German").first, "German");
        EXPECT_EQ(s.GetString("HELLO"), "Hallo");
        // There is no English entry to fall back on, so the blank itself comes back. The error
        // form is for keys the table lacks.
        EXPECT_EQ(s.GetString("BLANK"), " ");
    }
}

// Stands in for a label of the user-interface toolkit.
struct FakeLabel : engine::Component {
    std::string text;
    static void Write(engine::Component& label, const std::string& text) {
        // The cast is unchecked, so this writer may be registered only together with a FakeLabel.
        static_cast<FakeLabel&>(label).text = text;
    }
};

TEST(LocaleService, FieldActionsFollowLanguageChangesAndDropDestroyedLabels) {
    LocaleFixture f;
    LocaleService& s = f.Service();
    std::vector<FakeLabel*> labels;
    for (int i = 0; i < 4; ++i) {
        labels.push_back(&f.scene.CreateObject("label").AddComponent<FakeLabel>());
        // The index is captured by value so that each label keeps its own suffix. The service is
        // captured by reference and has to outlive the action, which it does here as it holds the
        // action itself.
        s.AddLocalizedFieldAction(
            *labels.back(), [&s, i] { return s.GetString("HELLO") + std::to_string(i); },
            &FakeLabel::Write);
    }
    EXPECT_EQ(labels[0]->text, "Hello0") << "written at once";

    // Two neighbours go: the walk must not skip the pair after a removed one.
    engine::Destroy(&labels[0]->gameObject());
    engine::Destroy(&labels[1]->gameObject());
    // Both labels have to be gone before the language changes, because the walk over the actions
    // is what meets them and drops their entries.
    engine::HeadlessDriver(f.scene).RunFrame();
    s.SetLanguage("German");
    ASSERT_EQ(s.LocalizedFieldAction().size(), 2u);
    EXPECT_EQ(labels[2]->text, "Hallo2");
    EXPECT_EQ(labels[3]->text, "Hallo3");
}

TEST(LocaleService, InstanceMakesOneServiceThatLivesWithTheScene) {
    {
        LocaleFixture f;
        // Find only looks: it returns null and creates nothing, unlike Instance.
        EXPECT_EQ(LocaleService::Find(), nullptr);
        LocaleService& s = f.Service();
        EXPECT_EQ(&LocaleService::Instance(), &s);
        EXPECT_EQ(s.gameObject().name(), "LocaleService");
        EXPECT_EQ(f.scene.Find("LocaleService"), &s.gameObject());
        EXPECT_EQ(f.log.Count("LocaleService Run"), 1);
    }
    // The inner block has ended the scene. Find must now give null, not a pointer to the service
    // that went with it.
    EXPECT_EQ(LocaleService::Find(), nullptr);
}

// A region that writes 1234.5 as "1.234,5".
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // Each character is a group size by its numeric value, so "\3" means groups of three digits,
    // not the digit 3.
    std::string do_grouping() const override { return "\3"; }
};

TEST(LocaleService, NumbersFormatTheSameInEveryRegion) {
    // The locale takes over the facet and deletes it with its last reference, hence the bare new.
    // A stream copies the global locale when it is constructed, so streams made before and after
    // the service starts can differ.
    std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    {
        std::ostringstream before;
        before << 1234.5;
        ASSERT_EQ(before.str(), "1.234,5") << "the test region took effect";
    }
    LocaleFixture f;
    // Starting the service has to put number formatting back to the plain form; nothing else in
    // this test does.
    f.Service();
    std::ostringstream after;
    // 1234.5 shows the decimal point, and 1234567 that no digits are grouped.
    after << 1234.5 << ' ' << 1234567;
    EXPECT_EQ(after.str(), "1234.5 1234567");
    double parsed = 0;
    // In the comma region the point is a thousands separator, so this text would not read as 2.5.
    std::istringstream("2.5") >> parsed;
    EXPECT_EQ(parsed, 2.5);
}

TEST(LocaleService, CharListHoldsEachCharacterOnceInOrderOfFirstUse) {
    LocaleFixture f;
    LocaleService& s = f.Service();
    s.SetString("A", "ab");
    s.SetString("B", "bač€");
    s.SetString("A", "abč");  // replaced in place: keeps its position
    f.log.Clear();
    s.PrintCharList();
    // The fixture's English texts come first; the set entries add č and € at the end.
    const std::string list = s.CharList();
    // "Hello" gives "Helo", since the second l is already listed.
    EXPECT_TRUE(list.starts_with("Helo")) << list;
    EXPECT_TRUE(list.ends_with("č€")) << list;
    // The count goes by bytes, which is exact for an ASCII letter: in UTF-8 it never occurs inside
    // a longer character.
    EXPECT_EQ(std::count(list.begin(), list.end(), 'a'), 1) << list;
    EXPECT_TRUE(f.log.Contains(list));
}

TEST(LocaleService, SetLocaleAndSetDefaultLocaleReplaceByKey) {
    LocaleFixture f;
    LocaleService& s = f.Service();
    s.SetLocale(LocaleData("HELLO", "Hi"));
    EXPECT_EQ(s.GetString("HELLO"), "Hi");
    s.SetLocale(LocaleData("GAP", ""));
    s.SetDefaultLocale(LocaleData("GAP", "filled"));
    // SetLocale wrote a blank into the current table and SetDefaultLocale the text into the
    // default one, so the lookup falls through from the first to the second.
    EXPECT_EQ(s.GetString("GAP"), "filled");
    EXPECT_EQ(LocaleData("K", "T").ToString(), "[id=K, Text=T]");
}

}  // namespace
}  // namespace game
