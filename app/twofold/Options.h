#pragma once

#include <cstdint>
#include <string>

#include "engine/platform/Platform.h"

namespace app {

// Everything twofold takes on its command line.
struct Options {
    engine::LaunchOptions platform;  // --headless, --window WxH, --data-dir DIR, --lang NAME
    uint32_t seed = 0;               // --seed N (0: from the clock)
    bool seedGiven = false;
    int frames = -1;         // --frames N (-1: until quit)
    bool autoplay = false;   // --autoplay
    int shots = -1;          // --shots N: stop after N shots (-1: no limit)
    std::string screenshot;  // --screenshot FILE.png
    bool stats = false;      // --stats
    bool devPanel = false;   // --dev-panel: the developer panel open from the start
    int shopPage = -1;       // --shop PAGE: the page the shop opens on (-1: it stays shut)
    bool help = false;

    // A run that ends by itself (--frames, --shots, --screenshot) rather than a player's: it
    // must not wait for the window's focus, which may never come back.
    bool Scripted() const { return frames >= 0 || shots >= 0 || !screenshot.empty(); }
};

// False with a message for an unknown option or a malformed value.
bool ParseOptions(int argc, const char* const* argv, Options& out, std::string& error);
const char* Usage();

}  // namespace app
