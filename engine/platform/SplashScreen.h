#pragma once

namespace engine {

// The start-up splash: finished once the first frame has been drawn (headless: run). Input
// that arrives before then is not meant for the game.
namespace SplashScreen {
bool IsFinished();
void SetFinished(bool finished);
}  // namespace SplashScreen

}  // namespace engine
