/*
 * Decodes, counts, checks and writes UTF-8. The reading functions step through the text with
 * ScanAt, which alone decides where a sequence or malformed run ends, so decoding, counting and
 * validation agree on the boundaries. A scan takes at least one byte, so the loops reach the end
 * whatever the input. Nothing is kept between calls.
 */
#include "engine/core/Utf8.h"

namespace engine {

namespace {

struct Scan {
    std::size_t length;  // bytes taken: the whole sequence, or the malformed run
    bool valid;
};

// Reads the sequence at `at` against the table of well-formed UTF-8: the lead byte fixes the
// length and the range of the second byte, which is where overlong forms, surrogates and
// values past U+10FFFF are shut out; later bytes are any continuation byte.
Scan ScanAt(std::string_view s, std::size_t at) {
    const auto lead = static_cast<unsigned char>(s[at]);
    if (lead < 0x80) return {1, true};
    std::size_t extra = 0;
    // These bounds narrow only for the second byte: E0 80 would begin an overlong form, so after
    // E0 it must be at least A0.
    unsigned char lo = 0x80, hi = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        if (lead == 0xE0) lo = 0xA0;
        if (lead == 0xED) hi = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        if (lead == 0xF0) lo = 0x90;
        if (lead == 0xF4) hi = 0x8F;
    } else {
        // 80 to C1 and F5 to FF cannot begin a well-formed sequence, so the run is this byte
        // alone.
        return {1, false};
    }
    std::size_t n = 1;
    for (; n <= extra; ++n) {
        if (at + n >= s.size()) return {n, false};
        const auto b = static_cast<unsigned char>(s[at + n]);
        // The offending byte stays out of the run and is scanned afresh: E2 82 41 gives a
        // malformed run of two bytes, then the letter A.
        if (b < lo || b > hi) return {n, false};
        lo = 0x80;
        hi = 0xBF;
    }
    return {n, true};
}

char32_t Value(std::string_view s, std::size_t at, std::size_t length) {
    const auto lead = static_cast<unsigned char>(s[at]);
    if (length == 1) return lead;
    // The shift leaves the lead byte's payload bits: E2 82 AC has length 3 and mask 0F, so 2, then
    // 02 and 2C, join to U+20AC.
    char32_t cp = lead & (0x7Fu >> length);
    for (std::size_t k = 1; k < length; ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(s[at + k]) & 0x3Fu);
    return cp;
}

}  // namespace

std::size_t Utf8::SequenceLength(std::string_view text, std::size_t at) {
    if (at >= text.size()) return 0;
    const Scan scan = ScanAt(text, at);
    return scan.valid ? scan.length : 0;
}

char32_t Utf8::Next(std::string_view text, std::size_t& at) {
    const Scan scan = ScanAt(text, at);
    const char32_t cp = scan.valid ? Value(text, at, scan.length) : kReplacement;
    at += scan.length;
    return cp;
}

void Utf8::Decode(std::string_view text, std::vector<char32_t>& out,
                  std::vector<uint32_t>* byteOffsets) {
    out.clear();
    if (byteOffsets) byteOffsets->clear();
    std::size_t at = 0;
    while (at < text.size()) {
        // Noted before Next moves the position, so entry i is where code point i starts.
        if (byteOffsets) byteOffsets->push_back(static_cast<uint32_t>(at));
        out.push_back(Next(text, at));
    }
}

std::size_t Utf8::CountCodePoints(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t at = 0; at < text.size(); ++n)
        at += ScanAt(text, at).length;
    return n;
}

bool Utf8::IsValid(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const Scan scan = ScanAt(text, at);
        if (!scan.valid) return false;
        at += scan.length;
    }
    return true;
}

void Utf8::Append(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // U+00E9 splits into 3 and hex 29, giving C3 A9.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace engine
