#pragma once

#include <charconv>
#include <concepts>
#include <string>
#include <string_view>

#include "engine/core/Core.h"

namespace game {

// Builds an info line of the integration logs from its parts in one buffer that keeps its
// capacity, so a log line costs no heap allocation once the longest has been written.
namespace log_line {

inline void Append(std::string& out, std::string_view text) {
    out += text;
}
inline void Append(std::string& out, const char* text) {
    out += text;
}
inline void Append(std::string& out, const std::string& text) {
    out += text;
}
template <std::integral I>
requires(!std::same_as<I, bool> && !std::same_as<I, char>) void Append(std::string& out, I n) {
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
}
// Shortest text that reads back as the same value, e.g. 0.0015.
inline void Append(std::string& out, double d) {
    char digits[32];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, d).ptr);
}

inline std::string& Buffer() {
    thread_local std::string buffer = [] {
        std::string s;
        s.reserve(512);
        return s;
    }();
    buffer.clear();
    return buffer;
}

}  // namespace log_line

template <class... Parts>
void LogInfo(const Parts&... parts) {
    std::string& line = log_line::Buffer();
    (log_line::Append(line, parts), ...);
    engine::Log::Info(line);
}

}  // namespace game
