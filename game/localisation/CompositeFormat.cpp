/*
 * Fills numbered placeholders in a text and lists the numbers a text uses. Scan walks the text
 * once and hands literal bytes and well-formed placeholders to two callbacks, so FormatComposite
 * and PlaceholderIndices agree on what a placeholder is. ParsePlaceholder makes that decision, and
 * a brace it refuses goes through as ordinary text.
 */
#include "game/localisation/CompositeFormat.h"

#include <vector>

#include "engine/core/Core.h"

namespace game {

namespace {

struct Placeholder {
    int index = 0;
    int width = 0;        // negative: pad on the right
    std::size_t end = 0;  // one past the closing brace
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Parses "{index[,width][:format]}" at text[open], which is '{'.
bool ParsePlaceholder(std::string_view text, std::size_t open, Placeholder& out) {
    std::size_t i = open + 1;
    auto skipSpaces = [&] {
        while (i < text.size() && text[i] == ' ')
            ++i;
    };
    // The index must follow the brace directly: "{0 }" is accepted, "{ 0}" is not.
    if (i >= text.size() || !IsDigit(text[i])) return false;
    long index = 0;
    while (i < text.size() && IsDigit(text[i])) {
        index = index * 10 + (text[i++] - '0');
        // Checked after each digit, so a long run of digits is refused before it can overflow.
        if (index > 1000000) return false;
    }
    skipSpaces();
    long width = 0;
    if (i < text.size() && text[i] == ',') {
        ++i;
        skipSpaces();
        bool negative = false;
        if (i < text.size() && text[i] == '-') {
            negative = true;
            ++i;
        }
        if (i >= text.size() || !IsDigit(text[i])) return false;
        while (i < text.size() && IsDigit(text[i])) {
            width = width * 10 + (text[i++] - '0');
            // Limits the padding a text can ask for to 1000 in either direction.
            if (width > 1000) return false;
        }
        if (negative) width = -width;
        skipSpaces();
    }
    if (i < text.size() && text[i] == ':') {
        while (i < text.size() && text[i] != '}') {
            // An inner brace ends the attempt, so in "{0:{1}" the "{0:" stays as text and "{1}" is
            // still filled.
            if (text[i] == '{') return false;
            ++i;
        }
    }
    if (i >= text.size() || text[i] != '}') return false;
    // Written only on success; end tells Scan where to go on.
    out.index = static_cast<int>(index);
    out.width = static_cast<int>(width);
    out.end = i + 1;
    return true;
}

template <class OnText, class OnPlaceholder>
void Scan(std::string_view format, OnText onText, OnPlaceholder onPlaceholder) {
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        // Doubled braces are tested before placeholders, so "{{0}}" becomes the text "{0}" and not
        // a value.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            onText(format.substr(i, 1));
            i += 2;
            continue;
        }
        Placeholder p;
        if (c == '{' && ParsePlaceholder(format, i, p)) {
            onPlaceholder(p, format.substr(i, p.end - i));
            i = p.end;
            continue;
        }
        onText(format.substr(i, 1));
        ++i;
    }
}

}  // namespace

std::string FormatComposite(std::string_view format, std::span<const std::string> values) {
    std::string out;
    out.reserve(format.size());
    Scan(
        format, [&](std::string_view text) { out += text; },
        [&](const Placeholder& p, std::string_view written) {
            if (p.index >= static_cast<int>(values.size())) {
                out += written;
                return;
            }
            const std::string& value = values[static_cast<std::size_t>(p.index)];
            const std::size_t width = static_cast<std::size_t>(p.width < 0 ? -p.width : p.width);
            const std::size_t length = engine::Utf8::CountCodePoints(value);  // not bytes
            // The sizes are unsigned, so a value longer than the width must not be subtracted. For
            // "abc", width -5 adds two spaces on the right, while width 2 adds none and cuts
            // nothing.
            const std::size_t pad = width > length ? width - length : 0;
            if (p.width > 0) out.append(pad, ' ');
            out += value;
            if (p.width < 0) out.append(pad, ' ');
        });
    return out;
}

std::string FormatComposite(std::string_view format, std::initializer_list<std::string> values) {
    // The list's array lives until this call returns, so the span can view it without copying the
    // strings.
    return FormatComposite(format, std::span<const std::string>(values.begin(), values.size()));
}

std::set<int> PlaceholderIndices(std::string_view text) {
    std::set<int> indices;
    Scan(
        text, [](std::string_view) {},
        [&](const Placeholder& p, std::string_view) { indices.insert(p.index); });
    return indices;
}

}  // namespace game
