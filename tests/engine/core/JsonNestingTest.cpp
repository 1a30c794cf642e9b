#include <gtest/gtest.h>

#include <string>

#include "engine/core/Core.h"

TEST(JsonNesting, CountsArraysAndObjectsOutsideStrings) {
    const struct {
        std::string text;
        int depth;  // the deepest level
    } cases[] = {
        {"", 0},
        {"17", 0},
        {"[]", 1},
        {R"({"a": [1, {"b": []}], "c": {}})", 4},
        {R"(["[[[", "\\", "\"[[", "{"])", 1},  // brackets and escaped quotes inside strings
        {"]]]}[", 1},                          // stray closers do not make room for more
        {std::string(100000, '['), 100000},    // unclosed, as hostile files are
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        EXPECT_TRUE(engine::IsJsonNestingWithin(c.text, c.depth));
        if (c.depth > 0) {
            EXPECT_FALSE(engine::IsJsonNestingWithin(c.text, c.depth - 1));
        }
    }
}
