#include "engine/core/HeadlessDriver.h"

#include <cmath>

#include "engine/core/Scene.h"

namespace engine {

void HeadlessDriver::RunFrame() {
    _scene.RunFrame(_delta, _delta);
}

void HeadlessDriver::RunFrames(int count) {
    for (int i = 0; i < count; ++i)
        RunFrame();
}

void HeadlessDriver::RunSeconds(float seconds) {
    // Rounded so that 0.1 s at 60 frames per second is exactly 6 frames.
    RunFrames(static_cast<int>(std::lround(static_cast<double>(seconds) / _delta)));
}

bool HeadlessDriver::RunUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        RunFrame();
        if (condition()) return true;
    }
    return false;
}

}  // namespace engine
