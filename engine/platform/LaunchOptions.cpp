/*
 * Turns command-line arguments into a LaunchOptions struct, then hands the folders and language to
 * Storage, Resources and DeviceLocale. Parsing changes only the struct and the error text; nothing
 * takes effect until ApplyLaunchOptions runs. The headless flag and window size stay in the struct
 * for the caller.
 */
#include "engine/platform/LaunchOptions.h"

#include <charconv>
#include <string>
#include <string_view>

#include "engine/platform/DeviceLocale.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Storage.h"

namespace engine {

namespace {
constexpr int kMinWindowSide = 16;
constexpr int kMaxWindowSide = 16384;

bool ParseSize(std::string_view s, int& w, int& h) {
    auto x = s.find_first_of("xX");
    if (x == std::string_view::npos) return false;
    auto num = [](std::string_view t, int& v) {
        auto r = std::from_chars(t.data(), t.data() + t.size(), v);
        // The number must use up its whole part: 540x960 splits into 540 and 960, while 540x960x2
        // leaves x2 unread and fails, as does an empty side.
        return r.ec == std::errc() && r.ptr == t.data() + t.size() && v >= kMinWindowSide &&
               v <= kMaxWindowSide;
    };
    return num(s.substr(0, x), w) && num(s.substr(x + 1), h);
}
}  // namespace

bool ParseLaunchOptions(int argc, const char* const* argv, LaunchOptions& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        bool hasValue = i + 1 < argc;
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--window" || a == "--data-dir" || a == "--content-dir" || a == "--lang") {
            if (!hasValue) {
                error = std::string(a) + " needs a value";
                return false;
            }
            // Stepping i past the value keeps the loop from reading it as an option; a repeated
            // option overwrites the earlier one.
            std::string_view v = argv[++i];
            if (a == "--window") {
                if (!ParseSize(v, out.windowWidth, out.windowHeight)) {
                    error = "--window wants WIDTHxHEIGHT, each from " +
                            std::to_string(kMinWindowSide) + " to " +
                            std::to_string(kMaxWindowSide) + ", for example 540x960";
                    return false;
                }
            } else if (v.empty()) {
                // An empty value would quietly mean the default folder or language.
                error = std::string(a) + " needs a value, not an empty one";
                return false;
            } else if (a == "--data-dir") {
                out.dataDir = v;
            } else if (a == "--content-dir") {
                out.contentDir = v;
            } else {
                out.language = v;
            }
        }
    }
    return true;
}

// Call before the first InstallationId::Get, which keeps the id of the data directory it finds
// then. Empty fields leave the existing setting alone.
void ApplyLaunchOptions(const LaunchOptions& options) {
    if (!options.dataDir.empty()) Storage::SetDataDir(options.dataDir);
    if (!options.contentDir.empty()) Resources::SetContentDir(options.contentDir);
    if (!options.language.empty()) DeviceLocale::SetOverride(options.language);
}

}  // namespace engine
