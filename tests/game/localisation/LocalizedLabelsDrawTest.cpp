/*
 * Draws a window of localised labels offscreen, once for each listed language, and checks that the
 * texts, fonts and pixels show that language. SetUp opens the window, creates the scene and its
 * renderer, chooses the language and then builds the labels, whose items write their texts as the
 * build ends. Each label is recorded in shown with functions that read its text and font size
 * later, so the test can walk both label kinds in one loop. The test runs a few frames first, then
 * reads the pixels and looks for ink in each label's rectangle.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "LabelScene.h"
#include "engine/platform/Platform.h"
#include "engine/render/Render.h"
#include "engine/text/Text.h"
#include "game/localisation/LanguageTable.h"
#include "game/localisation/LegacyLocalizedItem.h"
#include "game/localisation/LocalizedItem.h"
#include "tests/support/OffscreenWindow.h"
#include "tests/support/TestDirectory.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector2;

constexpr int kWidth = 540, kHeight = 960;  // half the canvas reference

// Counts letters only: digits, spaces and punctuation, as in "- 12 -", must not pass as proof of
// the script.
bool IsLatin(char32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0x24F);
}

struct LanguageCase {
    const char* code;
    const char* script;
    // Some character of the shown texts must be of the language's own script.
    std::function<bool(char32_t)> ofScript;
};

// Where a language has letters of its own the range is kept narrow: Polish needs one such as
// U+0142, Vietnamese one such as U+1EBF, and Japanese needs kana, since Han characters would also
// fit Chinese. For the entries with IsLatin, English text would pass as well, so the test compares
// the texts with the English ones at its end.
const LanguageCase kLanguages[] = {
    {"EN", "Latin", IsLatin},
    {"DE", "Latin", IsLatin},
    {"ES_LA", "Latin", IsLatin},
    {"ES-EU", "Latin", IsLatin},
    {"FR", "Latin", IsLatin},
    {"PT-BR", "Latin", IsLatin},
    {"PT-EU", "Latin", IsLatin},
    {"IT", "Latin", IsLatin},
    {"ID", "Latin", IsLatin},
    {"PL", "Latin", [](char32_t c) { return c >= 0x100 && c <= 0x17F; }},
    {"TR", "Latin", IsLatin},
    {"Malay", "Latin", IsLatin},
    {"RU", "Cyrillic", [](char32_t c) { return c >= 0x400 && c <= 0x4FF; }},
    {"VI", "Vietnamese", [](char32_t c) { return c >= 0x1EA0 && c <= 0x1EF9; }},
    {"TH", "Thai", [](char32_t c) { return c >= 0xE00 && c <= 0xE7F; }},
    {"ZH-S", "Han", [](char32_t c) { return c >= 0x4E00 && c <= 0x9FFF; }},
    {"ZH-T", "Han", [](char32_t c) { return c >= 0x4E00 && c <= 0x9FFF; }},
    {"JA", "Kana", [](char32_t c) { return c >= 0x3040 && c <= 0x30FF; }},
    {"KO", "Hangul", [](char32_t c) { return c >= 0xAC00 && c <= 0xD7AF; }},
};

// GoogleTest finds this by the argument's type and prints the code for a parameter; otherwise it
// would print the bytes of the struct.
void PrintTo(const LanguageCase& c, std::ostream* os) {
    *os << c.code;
}

// A window of the game's kind drawn through SDL's offscreen driver, its labels localised in
// the language the app was started with (--lang).
struct LocalizedWindow : ::testing::TestWithParam<LanguageCase> {
    // Declared before the scene so that it is destroyed after it, the same order that TearDown
    // keeps.
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<testing::LabelScene> s;
    engine::Renderer* renderer = nullptr;

    // The two label kinds report their font size through different methods, which these functions
    // hide. They refer to labels in the scene and must not be called once it is gone.
    struct Shown {
        engine::Graphic* graphic = nullptr;
        std::function<std::string()> text;
        std::function<float()> size;  // reference units
    };
    std::vector<Shown> shown;
    LocalizedItem* revive = nullptr;
    LocalizedItem* next = nullptr;

    void SetUp() override {
        window = engine::test::OpenOffscreenWindow(kWidth, kHeight);
        if (!window) GTEST_SKIP() << "no GL context through the offscreen driver";
        s = std::make_unique<testing::LabelScene>(TWOFOLD_CONTENT_DIR);
        renderer = &s->scene.AddSystem<engine::Renderer>(*window);
        ASSERT_TRUE(renderer->ok());
        renderer->SetPresent(false);
        s->ui.AttachWindow(window.get());
        DeviceLanguageSource::SetOverride(GetParam().code);
        Build();
    }
    void TearDown() override {
        s.reset();  // the renderer frees its GL objects while the context lives
        window.reset();
    }

    LocalizedItem& Rich(const std::string& key, Vector2 at, Vector2 size, float maxSize) {
        GameObject& go = s->Object(key, at, size);
        auto& label = s->Rich(go, maxSize, 20);
        label.alignment = engine::TextAnchor::MiddleCenter;
        auto& item = go.AddComponent<LocalizedItem>();
        item.stringId = key;
        // label is a reference to the component, so the functions stay valid after this method
        // returns.
        shown.push_back(
            {&label, [&label] { return label.text; }, [&label] { return label.fontSizeUsed(); }});
        return item;
    }

    // The order of the entries matters: the test takes the title from shown[0] and the level text
    // from shown[1].
    void Build() {
        s->scene.BeginBuild();
        Rich("SETTINGS", {0, 650}, {900, 180}, 110);
        LocalizedItem& level = Rich("LEVEL", {0, 420}, {700, 140}, 90);
        // These can still be set after Rich returns, as no item wakes before EndBuild.
        level.values = {"12"};
        level.format = "- {0} -";
        Rich("BIG_CUBE_WINDOW_GRATS_5", {0, 200}, {900, 160}, 100);

        GameObject& hint = s->Object("hint", {0, -60}, {900, 260});
        auto& plain = hint.AddComponent<engine::Label>();
        plain.resizeTextForBestFit = true;
        plain.resizeTextMinSize = 20;
        plain.resizeTextMaxSize = 70;
        plain.alignment = engine::TextAnchor::MiddleCenter;
        hint.AddComponent<LegacyLocalizedItem>().stringId = "LOSE_WINDOW_REVIVE_HINT";
        shown.push_back({&plain, [&plain] { return plain.text; },
                         [&plain] { return static_cast<float>(plain.fontSizeUsedForBestFit()); }});

        revive = &Rich("LOSE_WINDOW_REVIVE", {-240, -420}, {420, 150}, 80);
        next = &Rich("LOSE_WINDOW_NEXT_LEVEL", {240, -420}, {420, 150}, 80);
        // Linked both ways, as either text may be the longer one, depending on the language.
        revive->linkedFontSizeItems = {next};
        next->linkedFontSizeItems = {revive};
        s->scene.EndBuild();
    }
};

TEST_P(LocalizedWindow, ShowsTheLanguagesTextsInFontsThatHoldTheirGlyphs) {
    const LanguageCase& lang = GetParam();
    LocaleService& service = LocaleService::Instance();
    // Stops here if the override was not taken; the checks below would otherwise judge another
    // language's texts.
    ASSERT_EQ(service.CurrentLanguage(), FindLanguageName(lang.code).value());
    s->driver.RunFrames(3);  // the linked buttons settle on one size

    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    ASSERT_TRUE(renderer->ReadPixels(pixels, w, h));
    ASSERT_EQ(w, kWidth);
    ASSERT_EQ(h, kHeight);
    // Kept in TWOFOLD_SHOT_DIR for a look when that is set, else in the test's own folder.
    const engine::test::TestDirectory temp("labels");
    const char* keep = std::getenv("TWOFOLD_SHOT_DIR");
    const std::string shot =
        std::string(keep ? keep : temp.path()) + "/labels_" + std::string(lang.code) + ".png";
    EXPECT_TRUE(renderer->SaveScreenshot(shot));

    engine::FontLibrary& fonts = engine::FontLibrary::Instance();
    engine::ShapedText shaped;
    std::vector<char32_t> codePoints;
    // Gathered over all the labels, because a single text may hold no character of the script.
    bool anyOfScript = false;
    for (const Shown& label : shown) {
        const std::string text = label.text();
        SCOPED_TRACE(label.graphic->gameObject().name() + ": " + text);
        EXPECT_FALSE(text.empty());
        EXPECT_EQ(text.find("[Error="), std::string::npos);
        EXPECT_EQ(text.find("[localize this]"), std::string::npos);

        engine::Utf8::Decode(text, codePoints);
        for (char32_t c : codePoints) {
            anyOfScript = anyOfScript || lang.ofScript(c);
            const int font = fonts.FontFor(c);
            ASSERT_GE(font, 0) << "no font has U+" << std::hex << static_cast<uint32_t>(c);
            EXPECT_TRUE(fonts.HasGlyph(font, c));
        }
        // Shaped as drawn: every glyph real, none the missing-glyph box.
        const float pixelSize = std::round(label.size() * kWidth / 1080.f);
        // The canvas is 1080 units wide and the window 540 pixels, so a size of 75 units is 37.5
        // pixels and is rounded to 38.
        engine::ShapeText(text, pixelSize, shaped);
        EXPECT_FALSE(shaped.missingGlyphs);
        for (const engine::ShapedGlyph& g : shaped.glyphs)
            EXPECT_NE(g.glyph, 0u) << "a .notdef glyph in " << fonts.Source(g.font).file;

        // Ink inside the label's rectangle.
        const engine::Rect r = label.graphic->rectTransform()->screenRect();
        int ink = 0;
        for (int y = std::max(0, int(r.y)); y < std::min(h, int(r.yMax())); ++y)
            for (int x = std::max(0, int(r.x)); x < std::min(w, int(r.xMax())); ++x) {
                const uint8_t* p = pixels.data() + (static_cast<std::size_t>(y) * w + x) * 4;
                // Ink is a light pixel: red, green and blue must all be above half.
                if (p[0] > 128 && p[1] > 128 && p[2] > 128) ++ink;
            }
        EXPECT_GT(ink, 40) << "nothing drawn in " << r.x << "," << r.y << " " << r.width << "x"
                           << r.height;
    }
    EXPECT_TRUE(anyOfScript) << "no " << lang.script << " text on the screen";
    EXPECT_FLOAT_EQ(revive->textField->fontSizeUsed(), next->textField->fontSizeUsed());
    if (std::string(lang.code) != "EN") {
        // The two texts are compared as one string, so a language that shares just one of them
        // with English passes.
        const std::string level = shown[1].text();
        EXPECT_NE(shown[0].text() + level, "Settings- Level 12 -") << "English texts shown";
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, LocalizedWindow, ::testing::ValuesIn(kLanguages),
                         [](const auto& info) {
                             std::string name = info.param.code;
                             // Test names take letters, digits and underscores only, so PT-BR
                             // becomes PT_BR.
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}  // namespace
}  // namespace game
