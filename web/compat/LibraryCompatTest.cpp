// Checks the browser build's stand-ins for std::from_chars and std::to_chars on floating
// point against what the standard's give natively. Built with em++ and run under Node by
// tools/web-test.sh; prints each failure and exits 1 if there was one.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "web/compat/LibraryCompat.h"

namespace {

int g_failures = 0;

void Expect(bool ok, const std::string& what) {
    if (ok) return;
    std::printf("FAIL: %s\n", what.c_str());
    ++g_failures;
}

struct Parse {
    const char* text;
    std::errc ec;
    int consumed;  // characters read
    float value;   // when ec is success
};

}  // namespace

int main() {
    const Parse parses[] = {
        {"1.5", std::errc(), 3, 1.5f},
        {"-0.25", std::errc(), 5, -0.25f},
        {"3e2x", std::errc(), 3, 300.f},
        {"1e39", std::errc::result_out_of_range, 4, 0},
        {"1e-50", std::errc::result_out_of_range, 5, 0},
        {"+1", std::errc::invalid_argument, 0, 0},
        {" 1", std::errc::invalid_argument, 0, 0},
        {"", std::errc::invalid_argument, 0, 0},
        {"abc", std::errc::invalid_argument, 0, 0},
        {"0x10", std::errc(), 1, 0.f},
        {"inf", std::errc(), 3, INFINITY},
    };
    for (const Parse& p : parses) {
        float v = 7.f;
        const char* end = p.text + std::strlen(p.text);
        const auto r = std::from_chars(p.text, end, v);
        const std::string name = std::string("from_chars \"") + p.text + "\"";
        Expect(r.ec == p.ec, name + ": error code");
        if (p.ec == std::errc()) {
            Expect(r.ptr == p.text + p.consumed, name + ": characters read");
            Expect(v == p.value, name + ": value");
        } else {
            Expect(v == 7.f, name + ": value left alone");
        }
    }

    // Shortest text that reads back the same, for doubles and floats.
    const double doubles[] = {0.1, 1.0 / 3, 3.0, 1e21, -2.5e-7, 123456789.125};
    for (double d : doubles) {
        char buf[32];
        const auto r = std::to_chars(buf, buf + sizeof buf, d);
        const std::string text(buf, r.ptr);
        Expect(r.ec == std::errc() && std::strtod(text.c_str(), nullptr) == d,
               "to_chars(double) round trip of " + text);
    }
    char small[3];
    Expect(std::to_chars(small, small + sizeof small, 0.125).ec == std::errc::value_too_large,
           "to_chars into too small a buffer");
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, 0.1f);
    Expect(std::string(buf, r.ptr) == "0.1", "to_chars(float) of 0.1 is \"0.1\"");

    return g_failures ? 1 : 0;
}
