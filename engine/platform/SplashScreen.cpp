/*
 * Holds one process-wide flag, false at start, that callers set and read.
 */
#include "engine/platform/SplashScreen.h"

namespace engine {

namespace {
bool g_finished = false;
}  // namespace

bool SplashScreen::IsFinished() {
    return g_finished;
}
void SplashScreen::SetFinished(bool finished) {
    g_finished = finished;
}

}  // namespace engine
