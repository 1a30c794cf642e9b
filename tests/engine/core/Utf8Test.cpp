/*
 * Runs one table of byte strings through decoding, counting, validation, stepping and encoding, so
 * that these functions are held to the same answer. The whole-string decode gives the code points
 * and their byte offsets, and a second walk with Next must land on the same ones. Rows without a
 * replacement character must also encode back to their original bytes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"

using namespace engine;

namespace {

struct Case {
    const char* what;
    // A std::string, so a row can hold a NUL byte when it is built with an explicit length.
    std::string bytes;
    std::u32string decoded;
};

// Malformed runs come out as one U+FFFD each: a lead byte with the continuation bytes that
// could still have completed it, or a lone byte that can begin nothing.
const Case kCases[] = {
    {"empty", "", U""},
    {"ASCII", "Az 09", U"Az 09"},
    {"NUL is a character", std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
    {"two bytes", "\xC3\xA9", U"\u00E9"},
    {"three bytes", "\xE0\xB8\x81", U"\u0E01"},
    {"four bytes", "\xF0\x9F\x8E\xB2", U"\U0001F3B2"},
    {"smallest of each length", "\xC2\x80\xE0\xA0\x80\xF0\x90\x80\x80", U"\u0080\u0800\U00010000"},
    {"largest scalar values", "\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBF\xF4\x8F\xBF\xBF",
     U"\uD7FF\uE000\uFFFF\U0010FFFF"},
    {"overlong space", "\xC0\xA0", U"\uFFFD\uFFFD"},
    {"overlong slash", "\xC1\xAF", U"\uFFFD\uFFFD"},
    {"overlong three bytes", "\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},
    {"overlong four bytes", "\xF0\x80\x80\xAF", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
    {"past U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"lead bytes that begin nothing", "\xF5\xFF", U"\uFFFD\uFFFD"},
    {"stray continuation",
     "a\x80"
     "b",
     U"a\uFFFDb"},
    {"truncated at the end", "a\xE2\x82", U"a\uFFFD"},
    {"truncated before ASCII", "\xF0\x9F\x8E(", U"\uFFFD("},
    {"lead byte after a lead byte", "\xC3\xC3\xA9", U"\uFFFD\u00E9"},
    {"mixed", "A\xFF\xC3(\xE2\x82", U"A\uFFFD\uFFFD(\uFFFD"},
};

}  // namespace

TEST(Utf8, DecodesWellFormedTextAndReplacesEachMalformedRun) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        std::vector<char32_t> cps;
        std::vector<uint32_t> offsets;
        Utf8::Decode(c.bytes, cps, &offsets);
        EXPECT_EQ(std::u32string(cps.begin(), cps.end()), c.decoded);
        // Each malformed run counts as one code point: the "mixed" row gives 5, three of them
        // replacements.
        EXPECT_EQ(Utf8::CountCodePoints(c.bytes), c.decoded.size());
        // Validity is read off the expected text, so a row must not contain a properly encoded
        // U+FFFD; it would be taken for malformed input.
        const bool wellFormed = c.decoded.find(Utf8::kReplacement) == std::u32string::npos;
        EXPECT_EQ(Utf8::IsValid(c.bytes), wellFormed);

        // Offsets step through the bytes; each decoded point starts where Next finds it.
        ASSERT_EQ(offsets.size(), cps.size());
        // For the "mixed" row this position goes 0, 1, 2, 3, 4 and ends at 6, as the last two
        // bytes form one truncated run.
        std::size_t at = 0;
        for (std::size_t i = 0; i < cps.size(); ++i) {
            EXPECT_EQ(offsets[i], at);
            // Has to be read before Next, which moves the position past the sequence.
            const std::size_t length = Utf8::SequenceLength(c.bytes, at);
            EXPECT_EQ(Utf8::Next(c.bytes, at), cps[i]);
            // The length is compared only for well-formed sequences; for malformed ones this test
            // asks nothing of SequenceLength.
            if (cps[i] != Utf8::kReplacement) {
                EXPECT_EQ(length, at - offsets[i]);
            }
        }
        // The walk must use up the whole input, leaving no trailing bytes, even after a truncated
        // sequence.
        EXPECT_EQ(at, c.bytes.size());

        // Well-formed text encodes back to its own bytes.
        if (wellFormed) {
            std::string encoded;
            for (char32_t cp : cps)
                Utf8::Append(encoded, cp);
            EXPECT_EQ(encoded, c.bytes);
        }
    }
}

TEST(Utf8, EncodesOnlyScalarValues) {
    std::string out;
    for (char32_t cp : {char32_t{0xD800}, char32_t{0xDFFF}, char32_t{0x110000}})
        Utf8::Append(out, cp);
    // Both ends of the surrogate range and the first value past U+10FFFF are each written as the
    // three bytes of U+FFFD, not skipped.
    EXPECT_EQ(out, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(Utf8::SequenceLength("ab", 2), 0u);  // past the end
}
