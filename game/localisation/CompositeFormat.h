#pragma once

#include <set>
#include <span>
#include <string>
#include <string_view>

namespace game {

// Composite formatting of table texts: "{0}" is the first value, "{1}" the second, and so on;
// "{0,5}" and "{0,-5}" pad to a width on the left or right; a ":format" part is accepted and
// ignored (the values are texts already); "{{" and "}}" are literal braces. A placeholder
// whose index has no value, or that is not well formed, stays in the result as written, so a
// faulty translation shows instead of losing the text.
std::string FormatComposite(std::string_view format, std::span<const std::string> values);
std::string FormatComposite(std::string_view format, std::initializer_list<std::string> values);

// The indices of the well-formed placeholders of a text ("{1} of {0}" -> {0, 1}).
std::set<int> PlaceholderIndices(std::string_view text);

}  // namespace game
