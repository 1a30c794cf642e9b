#pragma once

namespace engine {

// The clock of the active scene. Game rules read time only through here, never the wall clock.
namespace Time {
// Scaled game time since the scene started, in seconds.
float time();
// Scaled seconds of this frame; inside FixedUpdate and physics callbacks, the fixed step.
float deltaTime();
float unscaledDeltaTime();
float unscaledTime();
// Real seconds since start-up; it moves while the time scale is 0.
float realtimeSinceStartup();
float timeScale();
void SetTimeScale(float scale);
int frameCount();
// The physics step: 0.02 s of scaled time.
float fixedDeltaTime();
float fixedTime();
}  // namespace Time

namespace Application {
// Frames per second the game asks for; -1 is the platform default.
int targetFrameRate();
void SetTargetFrameRate(int fps);
// Asks the frame driver to stop after the current frame.
void Quit();
bool IsQuitRequested();
void ClearQuitRequest();
}  // namespace Application

}  // namespace engine
