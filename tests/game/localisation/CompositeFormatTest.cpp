/*
 * Checks through a table of formats how FormatComposite fills numbered placeholders, and how
 * PlaceholderIndices lists the ones a format uses.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/localisation/CompositeFormat.h"

namespace game {
namespace {

TEST(CompositeFormat, FillsPlaceholdersAndKeepsWhatItCannotFill) {
    // A positive width pads on the left and a negative one on the right, so "7" in {0,4} gets
    // three spaces before it. Placeholders that cannot be filled stay in the output as written.
    const struct {
        const char* format;
        std::vector<std::string> values;
        const char* expect;
    } cases[] = {
        {"Level {0}", {"5"}, "Level 5"},
        {"{0}: {1}", {"Best", "120"}, "Best: 120"},
        {"{1} of {0}", {"4", "1"}, "1 of 4"},
        {"{0}{0}", {"ab"}, "abab"},
        {"{{0}} {0}", {"x"}, "{0} x"},
        {"}} {{", {}, "} {"},
        {"[{0,4}]", {"7"}, "[   7]"},
        {"[{0,-4}]", {"7"}, "[7   ]"},
        {"[{0,2}]", {"čé"}, "[čé]"},  // the width counts characters, not bytes
        {"{0:N0}", {"1500"}, "1500"},
        {"{2} left", {"a"}, "{2} left"},  // no value for it
        {"{0", {"a"}, "{0"},
        {"{x} {}", {"a"}, "{x} {}"},
        {"}", {}, "}"},
        {"", {"a"}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatComposite(c.format, c.values), c.expect) << c.format;
}

// {{2}} is literal text and adds no index, while {0,3} counts as 0 despite its width.
TEST(CompositeFormat, PlaceholderIndicesSkipEscapedBraces) {
    EXPECT_EQ(PlaceholderIndices("{1} of {0}, {{2}}, {0,3}"), (std::set<int>{0, 1}));
    EXPECT_TRUE(PlaceholderIndices("no placeholders {x}").empty());
}

}  // namespace
}  // namespace game
