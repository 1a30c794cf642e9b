#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/text/Text.h"
#include "tests/support/Fifo.h"
#include "tests/support/TestDirectory.h"

namespace {

using engine::FontLibrary;
using engine::MeasureText;
using engine::ShapedText;
using engine::ShapeText;

TEST(TextMetrics, WidthGrowsWithTextAndSize) {
    const auto one = MeasureText("2", 32);
    const auto four = MeasureText("2048", 32);
    const auto big = MeasureText("2048", 64);
    EXPECT_GT(one.width, 5.f);
    EXPECT_GT(four.width, one.width * 3.f);
    EXPECT_NEAR(big.width, four.width * 2.f, four.width * 0.1f);
    EXPECT_NEAR(big.height, four.height * 2.f, four.height * 0.1f);
    EXPECT_GT(four.height, 30.f);
}

TEST(TextMetrics, EmptyAndMultilineText) {
    const auto empty = MeasureText("", 20);
    const auto line = MeasureText("High score", 20);
    const auto two = MeasureText("High score\nBest", 20);
    EXPECT_EQ(empty.width, 0.f);
    EXPECT_FLOAT_EQ(empty.height, line.height);
    EXPECT_FLOAT_EQ(two.width, line.width);
    EXPECT_FLOAT_EQ(two.height, 2 * line.height);
    EXPECT_EQ(MeasureText("abc", 0).width, 0.f);
}

TEST(TextMetrics, MalformedUtf8StillMeasures) {
    const std::string bad = "A\xff\xc3(\xe2\x82";
    ShapedText shaped;
    ShapeText(bad, 24, shaped);
    EXPECT_GT(shaped.width, 0.f);
    // One glyph per decoded point: the five of "A", U+FFFD twice, "(", U+FFFD.
    EXPECT_EQ(shaped.glyphs.size(), 5u);
}

// Every script of the game's languages finds a font with real glyphs.
TEST(TextFonts, EveryLanguageFindsGlyphs) {
    const char* samples[] = {
        "Best score",     // English
        "Лучший счёт",    // Russian
        "Điểm cao nhất",  // Vietnamese
        "คะแนนสูงสุด",      // Thai
        "最高分",         // Chinese, simplified
        "最高分數",       // Chinese, traditional
        "ハイスコア",     // Japanese
        "최고 점수",      // Korean
    };
    for (const char* s : samples) {
        ShapedText shaped;
        ShapeText(s, 24, shaped);
        EXPECT_FALSE(shaped.missingGlyphs) << s;
        EXPECT_GT(shaped.width, 20.f) << s;
        for (const auto& g : shaped.glyphs)
            EXPECT_NE(g.glyph, 0u) << s;
    }
}

// Thai above and below marks are positioned by the shaper: they take no advance of their own
// and sit off the baseline, and SARA AM splits into NIKHAHIT and SARA AA.
TEST(TextFonts, ThaiMarksShape) {
    ShapedText shaped;
    ShapeText("\xe0\xb8\x81\xe0\xb8\xb4", 32, shaped);  // KO KAI + SARA I (above)
    ASSERT_EQ(shaped.glyphs.size(), 2u);
    const auto base = MeasureText("\xe0\xb8\x81", 32);
    EXPECT_NEAR(shaped.width, base.width, 0.5f);

    ShapeText("\xe0\xb8\x99\xe0\xb9\x89\xe0\xb8\xb3", 32, shaped);  // NO NU + MAI THO + SARA AM
    EXPECT_EQ(shaped.glyphs.size(), 4u);
    for (const auto& g : shaped.glyphs)
        EXPECT_NE(g.glyph, 0u);
}

// A Thai label with digits uses more than one font when the Thai font lacks the digits, and
// never a missing glyph either way.
TEST(TextFonts, FallsBackFontByFontWithinAString) {
    FontLibrary& lib = FontLibrary::Instance();
    const int thai = lib.FontFor(U'\u0e01');
    const int latin = lib.FontFor(U'A');
    const int han = lib.FontFor(U'\u6700');
    ASSERT_GE(thai, 0);
    ASSERT_GE(han, 0);
    EXPECT_NE(thai, latin);
    EXPECT_NE(han, latin);

    ShapedText shaped;
    ShapeText("\xe0\xb8\xa3\xe0\xb8\xb0\xe0\xb8\x94\xe0\xb8\xb1\xe0\xb8\x9a 128 \xe6\x9c\x80", 24,
              shaped);
    EXPECT_FALSE(shaped.missingGlyphs);
    bool usedThai = false, usedHan = false;
    for (const auto& g : shaped.glyphs) {
        EXPECT_NE(g.glyph, 0u);
        usedThai |= g.font == thai;
        usedHan |= g.font == han;
    }
    EXPECT_TRUE(usedThai);
    EXPECT_TRUE(usedHan);
    for (char32_t digit : {U'1', U'2', U'8'})
        EXPECT_GE(lib.FontFor(digit), 0);
}

// The system's fonts open as text needs them: Latin text opens the Latin font alone, and the
// first Chinese character finds and opens a CJK font.
TEST(TextFonts, FontsOpenWhenTextFirstNeedsThem) {
    FontLibrary& lib = FontLibrary::Instance();
    ShapedText shaped;
    ShapeText("Score 128", 24, shaped);
    const int latin = lib.FontFor(U'S');
    ASSERT_GE(latin, 0);
    EXPECT_TRUE(lib.IsOpen(latin));
    const int han = lib.FontFor(U'\u6700');
    ASSERT_GE(han, 0);
    EXPECT_NE(han, latin);
    if (lib.IsOpen(han)) GTEST_SKIP() << "another test in this process already drew Chinese";

    ShapeText("\xe6\x9c\x80 128", 24, shaped);
    EXPECT_FALSE(shaped.missingGlyphs);
    EXPECT_TRUE(lib.IsOpen(han));
}

TEST(TextFonts, PreferredFontsComeFirstAndBadPathsAreSkipped) {
    FontLibrary& lib = FontLibrary::Instance();
    const std::string thaiFile = lib.Source(lib.FontFor(U'\u0e01')).file;
    const int before = lib.FontCount();
    engine::LogCapture log;
    lib.SetPreferredFonts({{"/nonexistent/font.ttf", 0}, {thaiFile, 0}});
    EXPECT_TRUE(log.Contains("cannot open font"));
    EXPECT_EQ(lib.FontCount(), before);  // the Thai font moved to the front, no duplicate
    EXPECT_EQ(lib.Source(0).file, thaiFile);
    EXPECT_EQ(lib.FontFor(U'\u0e01'), 0);
    lib.SetPreferredFonts({});
    EXPECT_NE(lib.Source(0).file, thaiFile);
}

TEST(TextFonts, APreferredFontThatIsAFifoIsSkippedAtOnce) {
    const engine::test::TestDirectory dir("fontfifo");
    const std::string fifo = dir.File("font.ttf");
    ASSERT_TRUE(engine::test::MakeFifo(fifo));
    FontLibrary& lib = FontLibrary::Instance();
    const int before = lib.FontCount();
    engine::LogCapture log;
    EXPECT_TRUE(engine::test::ReturnsWithoutWaitingOn(fifo, [&] {
        lib.SetPreferredFonts({{fifo, 0}});
    }));
    EXPECT_TRUE(log.Contains("not a regular file"));
    EXPECT_EQ(lib.FontCount(), before);
    lib.SetPreferredFonts({});
}

TEST(TextRaster, TextBitmapHasInkInsideItsBox) {
    engine::TextBitmap bm;
    engine::RasterizeText("16k", 48, bm);
    const auto size = MeasureText("16k", 48);
    EXPECT_EQ(bm.width, static_cast<int>(std::ceil(size.width)) + 2);
    EXPECT_EQ(bm.height, static_cast<int>(std::ceil(size.height)) + 2);
    int ink = 0;
    for (uint8_t a : bm.alpha)
        ink += a > 128;
    EXPECT_GT(ink, 200);
    // The padding column stays clear.
    for (int y = 0; y < bm.height; ++y)
        EXPECT_EQ(bm.alpha[static_cast<std::size_t>(y) * bm.width], 0);
}

TEST(TextRaster, AtlasPacksReusesAndOverflows) {
    engine::GlyphAtlas atlas(64);
    ShapedText shaped;
    ShapeText("AB", 20, shaped);
    const auto* a = atlas.Get(shaped.glyphs[0].font, shaped.glyphs[0].glyph, 20);
    ASSERT_NE(a, nullptr);
    const uint32_t v = atlas.version();
    EXPECT_EQ(atlas.Get(shaped.glyphs[0].font, shaped.glyphs[0].glyph, 20), a);
    EXPECT_EQ(atlas.version(), v);
    EXPECT_GT(a->width, 4);
    EXPECT_GT(a->u1, a->u0);

    // Far more glyphs than 64 × 64 holds: it reports full, then starts afresh next frame.
    ShapeText("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 20, shaped);
    int placed = 0;
    for (const auto& g : shaped.glyphs)
        placed += atlas.Get(g.font, g.glyph, 20) != nullptr;
    EXPECT_TRUE(atlas.overflowed());
    EXPECT_LT(placed, 52);
    atlas.BeginFrame();
    EXPECT_FALSE(atlas.overflowed());
    EXPECT_EQ(atlas.glyphCount(), 0);
}

}  // namespace
