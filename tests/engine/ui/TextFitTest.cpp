/*
 * Checks line breaking and the search for the largest text size that fits a box, first on the free
 * functions and then through Label and RichLabel. Most fit checks have two sides: the chosen size
 * must fit and one step more must not, both tested by FitsAt with a fresh layout. The breaking
 * tests look at the lines of a TextLayout, covering spaces, Chinese, Thai and words wider than the
 * line. The label tests change text, rectangle or limits and read the size again, so a stale size
 * would show.
 */
#include <cmath>
#include <string_view>

#include "UiFixture.h"

namespace {

using namespace uitest;

// Lays the text out at exactly this size and asks whether it fits. It does no searching, so it can
// judge the result of FitTextSize independently.
bool FitsAt(std::string_view text, float size, Vector2 box, bool wrap) {
    TextLayout layout;
    // A line width of 0 stands for no wrapping; lines then end just at the breaks in the text.
    DefaultTextMetrics().Layout(text, size, wrap ? box.x : 0, 1, layout);
    return TextFits(layout, box, wrap);
}

struct FitCase {
    const char* name;
    const char* text;
    Vector2 box;
    // Sizes are tried in multiples of step above min, so from 18 with a step of 0.05 a result such
    // as 18.35 is possible and 18.33 is not.
    float min, max, step;
    bool wrap;
};

// The chosen size fits and one step more does not, unless it is already at an end.
TEST(TextFit, PicksTheLargestSizeThatFits) {
    const FitCase cases[] = {
        {"number", "2048", {200, 100}, 10, 300, 1, false},
        {"caption, wrapped", "Watch a video to get two boosters", {300, 200}, 10, 120, 1, true},
        {"two lines", "HIGH SCORE\n123456", {400, 300}, 8, 200, 1, false},
        {"fine steps", "Level 12", {250, 80}, 18, 72, 0.05f, true},
        {"Cyrillic", "Лучший счёт", {300, 90}, 10, 100, 1, true},
        {"Japanese, wrapped",
         "ブースターを手に入れるには動画を見てください",
         {260, 240},
         10,
         100,
         1,
         true},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        TextLayout layout;
        const float size = FitTextSize(DefaultTextMetrics(), c.text, c.box, c.min, c.max, c.step,
                                       c.wrap, 1, layout);
        // Both bounds are strict on purpose: at the maximum one step more could still fit, and at
        // the minimum the text might not fit at all, so the paired checks below would prove
        // nothing.
        EXPECT_GT(size, c.min) << "the box leaves room above the minimum";
        EXPECT_LT(size, c.max) << "the box is too small for the maximum";
        EXPECT_TRUE(FitsAt(c.text, size, c.box, c.wrap));
        EXPECT_FALSE(FitsAt(c.text, size + c.step, c.box, c.wrap));
        EXPECT_TRUE(TextFits(layout, c.box, c.wrap)) << "the layout returned is the chosen one";
        // The number of steps taken from the minimum, which must be whole apart from float error:
        // 18.35 gives 0.35 / 0.05 = 7.
        const float k = (size - c.min) / c.step;
        EXPECT_NEAR(k, std::round(k), 1e-3f) << "sizes lie on the step grid from the minimum";
    }
}

// A tall, narrow box would fit a long word at a large size only by splitting it between its
// letters; the fit shrinks it to one line instead (Thai, written without spaces, still breaks).
TEST(TextFit, ShrinksRatherThanSplittingAWord) {
    TextMetrics& m = DefaultTextMetrics();
    TextLayout layout;
    const float size = FitTextSize(m, "Продолжить", {200, 400}, 10, 120, 1, true, 1, layout);
    EXPECT_EQ(layout.lines.size(), 1u);
    EXPECT_FALSE(layout.breaksWord);
    // The height of 400 leaves plenty of room, so what rules out the next size is the width of 200
    // together with the ban on splitting the word.
    EXPECT_FALSE(FitsAt("Продолжить", size + 1, {200, 400}, true));
    // The same layout object is filled again, so the checks below concern the Thai text.
    DefaultTextMetrics().Layout("ดูวิดีโอเพื่อเล่นต่อ", 40, 150, 1, layout);
    EXPECT_GT(layout.lines.size(), 1u);
    EXPECT_FALSE(layout.breaksWord);
}

TEST(TextFit, EndsOfTheRange) {
    TextLayout layout;
    TextMetrics& m = DefaultTextMetrics();
    EXPECT_EQ(FitTextSize(m, "OK", {2000, 2000}, 10, 40, 1, true, 1, layout), 40)
        << "room to spare";
    // Empty text fits at any size, so the search ends at the maximum.
    EXPECT_EQ(FitTextSize(m, "", {100, 100}, 10, 40, 1, true, 1, layout), 40) << "no text";
    // When even the minimum overflows, it is returned anyway; callers cannot take the result as
    // proof that the text fits.
    EXPECT_EQ(FitTextSize(m, "Restart", {5, 5}, 10, 40, 1, true, 1, layout), 10) << "nothing fits";
    EXPECT_FALSE(layout.lines.empty()) << "the minimum is still laid out";
    // With the limits crossed the minimum wins: 30 is returned although the maximum is 20.
    EXPECT_EQ(FitTextSize(m, "Restart", {300, 300}, 30, 20, 1, true, 1, layout), 30)
        << "a maximum below the minimum";
}

TEST(TextLayoutTest, WrapsAtSpacesAndBetweenCjkCharacters) {
    TextLayout layout;
    // Kept in a named string because the views taken below point into its bytes.
    const std::string text = "Watch a video to get two boosters";
    DefaultTextMetrics().Layout(text, 40, 260, 1, layout);
    ASSERT_GT(layout.lines.size(), 1u);
    for (const TextLine& line : layout.lines) {
        // begin and end are byte offsets into the source text, with end one past the last byte.
        const std::string_view s(text.data() + line.begin, line.end - line.begin);
        EXPECT_LE(line.width, 260.01f) << s;
        // The space at a break belongs to neither line, so it adds no width and cannot shift
        // centred text.
        EXPECT_NE(s.front(), ' ') << s;
        EXPECT_NE(s.back(), ' ') << s;
    }
    EXPECT_NEAR(layout.height, layout.lineHeight * layout.lines.size(), 1e-3f);

    const std::string cjk = "这是一段没有空格的中文文字需要换行";
    DefaultTextMetrics().Layout(cjk, 40, 200, 1, layout);
    EXPECT_GT(layout.lines.size(), 2u);
    EXPECT_FALSE(layout.overflowsWidth);
    // The last line must end at the final byte, so no character is lost at the end. size() counts
    // bytes here, not characters.
    EXPECT_EQ(layout.lines.back().end, cjk.size());

    // A word wider than the line breaks inside rather than running out.
    DefaultTextMetrics().Layout("Supercalifragilistic", 40, 120, 1, layout);
    // Wrapping takes priority over keeping the word whole: the layout splits it and overflowsWidth
    // stays false.
    EXPECT_GT(layout.lines.size(), 1u);
    EXPECT_FALSE(layout.overflowsWidth);
}

// Thai has no spaces between words: lines break where a word starts, never inside one.
TEST(TextLayoutTest, ThaiBreaksBetweenWordsOnly) {
    const std::string text = "ข้อกำหนดการให้บริการและนโยบายความเป็นส่วนตัวของเรา";
    const std::string_view words[] = {"ข้อกำหนด", "บริการ", "นโยบาย", "ความ", "ส่วนตัว"};
    // Several widths move the breaks to different places in the same text.
    for (const float width : {180.f, 240.f, 300.f, 420.f}) {
        SCOPED_TRACE(width);
        TextLayout layout;
        DefaultTextMetrics().Layout(text, 40, width, 1, layout);
        // At least two lines are needed, or the loop below would have no break to look at.
        ASSERT_GT(layout.lines.size(), 1u);
        EXPECT_FALSE(layout.breaksWord);
        // Starts at the second line, since the first one begins at the start of the text and not
        // at a break.
        for (std::size_t k = 1; k < layout.lines.size(); ++k) {
            const std::size_t cut = layout.lines[k].begin;
            for (std::string_view w : words) {
                const std::size_t at = text.find(w);
                // A break exactly at either end of a word is allowed. For a word in bytes 30 to
                // 48, a line may start at 30 or 48 but not at 36.
                EXPECT_FALSE(cut > at && cut < at + w.size())
                    << "a line starts inside " << w << ": " << text.substr(cut);
            }
        }
    }
    // Narrower than its longest word, the text must split one, and says so, so that a fit
    // takes a smaller size instead.
    TextLayout narrow;
    DefaultTextMetrics().Layout(text, 40, 100, 1, narrow);
    EXPECT_TRUE(narrow.breaksWord);
}

using LabelTest = UiScene;

TEST_F(LabelTest, BestFitFollowsTextAndRectangle) {
    auto& label = Make<Label>("caption", {0, 0}, {300, 80});
    label.text = "Settings";
    label.fontSize = 25;
    EXPECT_EQ(label.fontSizeUsedForBestFit(), 25) << "without best fit the size is the font size";

    label.resizeTextForBestFit = true;
    label.resizeTextMinSize = 10;
    // Far above what an 80-unit box allows, so the box decides the size and not this limit.
    label.resizeTextMaxSize = 1000;
    // A Label uses whole-number sizes, so the next candidate is one unit larger.
    const int shortSize = label.fontSizeUsedForBestFit();
    EXPECT_TRUE(FitsAt(label.text, static_cast<float>(shortSize), {300, 80}, true));
    EXPECT_FALSE(FitsAt(label.text, static_cast<float>(shortSize + 1), {300, 80}, true));

    label.text = "Sound effects and music";
    const int longSize = label.fontSizeUsedForBestFit();
    EXPECT_LT(longSize, shortSize);

    // The anchors coincide, so the size delta is the size itself and the box doubles in width.
    label.GetComponent<RectTransform>()->sizeDelta = {600, 80};
    EXPECT_GT(label.fontSizeUsedForBestFit(), longSize) << "a wider box allows a larger size";

    label.resizeTextMaxSize = 20;
    // The text already fits at a larger size, so lowering the maximum makes it the result.
    EXPECT_EQ(label.fontSizeUsedForBestFit(), 20);
}

TEST_F(LabelTest, RichLabelsShareTheSizeOfTheLongestCaption) {
    // Two captions side by side, sized automatically, then capped at the smaller size (what
    // linked localised texts do).
    auto& shortLabel = Make<RichLabel>("short", {-200, 0}, {350, 120});
    auto& longLabel = Make<RichLabel>("long", {200, 0}, {350, 120});
    for (RichLabel* l : {&shortLabel, &longLabel}) {
        l->enableAutoSizing = true;
        l->fontSizeMin = 18;
        l->fontSizeMax = 90;
    }
    shortLabel.text = "OK";
    longLabel.text = "Get two boosters for a video";
    const float a = shortLabel.fontSizeUsed(), b = longLabel.fontSizeUsed();
    EXPECT_FLOAT_EQ(a, 90) << "a short caption reaches the maximum";
    EXPECT_LT(b, a);
    // Being above the minimum shows that the caption really fits, and is not just held at the
    // lower limit.
    EXPECT_GT(b, 18.f);
    EXPECT_TRUE(FitsAt(longLabel.text, b, {350, 120}, true));
    EXPECT_FALSE(FitsAt(longLabel.text, b + RichLabel::kAutoSizeStep, {350, 120}, true));

    // This is the long caption's size, which the short one also fits at, so both can end up
    // exactly on it.
    const float shared = std::min(a, b);
    for (RichLabel* l : {&shortLabel, &longLabel}) {
        l->fontSizeMax = shared;
        l->ForceMeshUpdate();
        EXPECT_FLOAT_EQ(l->fontSizeUsed(), shared);
    }

    // Shorter captions let the group grow back to its first maximum.
    longLabel.text = "Yes";
    // The maximum must be raised as well as the text shortened: the earlier cap would otherwise
    // hold the size at the shared value.
    longLabel.fontSizeMax = 90;
    EXPECT_FLOAT_EQ(longLabel.fontSizeUsed(), 90);
}

}  // namespace
