/*
 * Turns the command line into Options in two passes over the same arguments. The platform's parser
 * goes first and fills its own part; the loop here then steps over those options and handles the
 * rest. Parsing stops at the first problem with a message in error, and the options read up to
 * then stay in out, so callers must not use out after a false return.
 */
#include "app/twofold/Options.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace app {

namespace {
// The whole text has to be a number that fits T: "12x", an empty text and an overflowing value all
// fail, and so does "-1" for an unsigned T. After a failure out may already have changed, as "12x"
// stores 12 first.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// "--frames needs a whole number from 0 to 2147483647"
template <class T>
std::string NeedsNumber(std::string_view option, T lo) {
    // The upper bound follows from T, so the message matches the range the parser accepts.
    return std::string(option) + " needs a whole number from " + std::to_string(lo) + " to " +
           std::to_string(std::numeric_limits<T>::max());
}
}  // namespace

const char* Usage() {
    return "usage: twofold [options]\n"
           "  --headless           no window: fixed 1/60 s frames, as fast as possible\n"
           "  --window WxH         window size (default 540x960)\n"
           "  --data-dir DIR       where saves and twofold.log go\n"
           "  --content-dir DIR    the game's content (default: $TWOFOLD_CONTENT_DIR, else beside\n"
           "                       the program, else the source tree's)\n"
           "  --lang NAME          play in this language (\"German\", \"DE\", ...)\n"
           "  --seed N             seed of the random numbers (default: from the clock)\n"
           "  --frames N           stop after N frames\n"
           "  --autoplay           a bot aims and fires\n"
           "  --shots N            with --autoplay: stop after N shots\n"
           "  --screenshot FILE    save the last drawn frame as a PNG (default 90 frames)\n"
           "  --stats              print a JSON summary of the run when it stops\n"
#ifdef TWOFOLD_DEV_PANEL
           "  --dev-panel          open the developer panel (F1) from the start\n"
#endif
           "  --shop PAGE          open the shop on a page (Background, Board, Set) once the\n"
           "                       level has started\n"
           "  --help               this text\n";
}

bool ParseOptions(int argc, const char* const* argv, Options& out, std::string& error) {
    if (!engine::ParseLaunchOptions(argc, argv, out.platform, error)) return false;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Takes the next argument and moves i past it, so the loop doesn't read a value as an
        // option. Most callers replace its error text with a more exact one.
        auto value = [&](std::string_view& v) {
            if (i + 1 >= argc) {
                error = std::string(a) + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        std::string_view v;
        if (a == "--headless") continue;
        if (a == "--window" || a == "--data-dir" || a == "--content-dir" || a == "--lang") {
            // Without this step "--window 540x960" would fail, with 540x960 taken for an unknown
            // option.
            ++i;  // the platform's options, read above
        } else if (a == "--seed") {
            if (!value(v) || !ParseNumber(v, out.seed))
                return error = NeedsNumber(a, uint32_t{0}), false;
            out.seedGiven = true;
        } else if (a == "--frames") {
            // Negative numbers are refused because -1 stands for an option that was not given. The
            // comma expression stores the message and returns false.
            if (!value(v) || !ParseNumber(v, out.frames) || out.frames < 0)
                return error = NeedsNumber(a, 0), false;
        } else if (a == "--shots") {
            if (!value(v) || !ParseNumber(v, out.shots) || out.shots < 0)
                return error = NeedsNumber(a, 0), false;
        } else if (a == "--screenshot") {
            if (!value(v) || v.empty()) return error = "--screenshot needs a file name", false;
            out.screenshot = std::string(v);
        } else if (a == "--autoplay") {
            out.autoplay = true;
        } else if (a == "--shop") {
            const std::string_view pages[] = {"Background", "Board", "Set"};
            // Reset first, so that an unknown page fails even after an earlier valid --shop.
            out.shopPage = -1;
            if (value(v))
                for (int p = 0; p < 3; ++p)
                    if (v == pages[p]) out.shopPage = p;
            if (out.shopPage < 0) return error = "--shop needs Background, Board or Set", false;
        } else if (a == "--stats") {
            out.stats = true;
        } else if (a == "--dev-panel") {
#ifdef TWOFOLD_DEV_PANEL
            out.devPanel = true;
#else
            return error = "--dev-panel: this is a players' build, without the developer panel",
                   false;
#endif
        } else if (a == "--help" || a == "-h") {
            out.help = true;
        } else {
            error = "unknown option " + std::string(a);
            return false;
        }
    }
    return true;
}

}  // namespace app
