#pragma once

// emcc's C++ library (libc++ 13) lacks C++20 pieces the game uses: std::bit_cast, and
// std::from_chars and std::to_chars for floating point. The browser build includes this
// header before every C++ file.
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <version>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000

namespace std {

#ifndef __cpp_lib_bit_cast
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From));
    return __builtin_bit_cast(To, from);
}
#endif

// As the standard's: no leading blank or '+', no hexadecimal without chars_format::hex;
// out of range leaves the value alone. The browser's C locale always reads '.' as the point.
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    if (first == last || *first == '+' || *first == ' ' || *first == '\t' || *first == '\n' ||
        *first == '\r' || *first == '\f' || *first == '\v')
        return {first, errc::invalid_argument};
    const char* p = first + (*first == '-' ? 1 : 0);
    // strtof would read "0x1p3" whole; from_chars reads its "0".
    if (last - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        value = first[0] == '-' ? -0.f : 0.f;
        return {p + 1, errc()};
    }
    char buffer[128];
    const size_t n = static_cast<size_t>(last - first) < sizeof buffer - 1
                         ? static_cast<size_t>(last - first)
                         : sizeof buffer - 1;
    memcpy(buffer, first, n);
    buffer[n] = '\0';
    char* end = nullptr;
    errno = 0;
    const float v = strtof(buffer, &end);
    if (end == buffer) return {first, errc::invalid_argument};
    const char* ptr = first + (end - buffer);
    if (errno == ERANGE && (isinf(v) || v == 0.f)) return {ptr, errc::result_out_of_range};
    value = v;
    return {ptr, errc()};
}

// The shortest text that reads back as the same double, as printf's %g writes it.
inline to_chars_result to_chars(char* first, char* last, double value) {
    char buffer[40];
    int n = 0;
    for (int precision = 1; precision <= 17; ++precision) {
        n = snprintf(buffer, sizeof buffer, "%.*g", precision, value);
        if (strtod(buffer, nullptr) == value || !isfinite(value)) break;
    }
    if (n < 0 || n > last - first) return {last, errc::value_too_large};
    memcpy(first, buffer, static_cast<size_t>(n));
    return {first + n, errc()};
}

inline to_chars_result to_chars(char* first, char* last, float value) {
    char buffer[40];
    int n = 0;
    for (int precision = 1; precision <= 9; ++precision) {
        n = snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(value));
        if (strtof(buffer, nullptr) == value || !isfinite(value)) break;
    }
    if (n < 0 || n > last - first) return {last, errc::value_too_large};
    memcpy(first, buffer, static_cast<size_t>(n));
    return {first + n, errc()};
}

}  // namespace std

#endif
