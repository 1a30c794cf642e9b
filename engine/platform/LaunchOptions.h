#pragma once

#include <string>

namespace engine {

// The platform's command-line options.
struct LaunchOptions {
    bool headless = false;  // --headless: no window, no GL, fixed frame step
    int windowWidth = 540;  // --window WxH
    int windowHeight = 960;
    std::string dataDir;     // --data-dir DIR
    std::string contentDir;  // --content-dir DIR
    std::string language;    // --lang NAME
};

// Reads the options above and leaves every other argument alone. False with a message for a
// malformed value.
bool ParseLaunchOptions(int argc, const char* const* argv, LaunchOptions& out, std::string& error);
// Points the data directory, the content directory and the device language at the options'
// values, where given.
void ApplyLaunchOptions(const LaunchOptions& options);

}  // namespace engine
