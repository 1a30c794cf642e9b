// twofold: the game. Until the game scene is assembled this runs the engine's frame loop
// headless on an empty scene and says so.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Core.h"

int main(int argc, char** argv) {
    int frames = 600;
    uint32_t seed = 1;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (a == "--frames" && i + 1 < argc) frames = std::atoi(argv[++i]);
        else if (a == "--seed" && i + 1 < argc) seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
    }
    engine::Random::InitState(seed);
    engine::Scene scene;
    engine::HeadlessDriver driver(scene);
    driver.RunFrames(frames);
    std::printf("twofold: ran %d headless frames of an empty scene (the game scene is not built yet)\n",
                engine::Time::frameCount());
    return 0;
}
