#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// UTF-8 with one rule everywhere: a well-formed sequence is the shortest form of a scalar value
// (U+0000..U+10FFFF without the surrogates). Everything else is malformed: stray continuation
// bytes, truncated sequences, overlong forms ("C0 A0" is not a space), surrogates and values
// past U+10FFFF. Decoding turns each maximal malformed run (the bytes that could still have
// begun a sequence, or else one byte) into U+FFFD; validation refuses the text instead.
namespace Utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

// The length of the well-formed sequence that starts at `at`, or 0 when there is none.
std::size_t SequenceLength(std::string_view text, std::size_t at);

// The code point at `at`, moving `at` past it; a malformed run reads as U+FFFD.
// `at` must be before the end.
char32_t Next(std::string_view text, std::size_t& at);

// Every code point of the text; byteOffsets, when given, gets where each one starts.
void Decode(std::string_view text, std::vector<char32_t>& out,
            std::vector<uint32_t>* byteOffsets = nullptr);

// The number of code points Decode would give.
std::size_t CountCodePoints(std::string_view text);

// Whether the whole text is well-formed.
bool IsValid(std::string_view text);

// Appends the code point's UTF-8 form; a surrogate or a value past U+10FFFF appends U+FFFD.
void Append(std::string& out, char32_t codePoint);

}  // namespace Utf8

}  // namespace engine
