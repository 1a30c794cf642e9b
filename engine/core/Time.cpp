/*
 * Answers time queries from the active scene's clock and holds the application's frame rate and
 * quit request. The clock moves only in the scene, while the two application values are
 * process-wide and outlive any scene.
 */
#include "engine/core/Time.h"

#include "engine/core/Scene.h"

namespace engine {

namespace {
const Scene::Clock kIdle{};
const Scene::Clock& C() {
    Scene* s = Scene::Active();
    // With no active scene, readers get zeros and a time scale of 1.
    return s ? s->clock() : kIdle;
}
int g_targetFrameRate = -1;
bool g_quit = false;
}  // namespace

float Time::time() {
    const auto& c = C();
    return static_cast<float>(c.inFixedStep ? c.fixedTime : c.time);
}
float Time::deltaTime() {
    const auto& c = C();
    // Gives 0.02 inside a fixed step, so movement code works in Update and FixedUpdate alike.
    return c.inFixedStep ? Scene::kFixedDeltaTime : c.deltaTime;
}
float Time::unscaledDeltaTime() {
    return C().unscaledDeltaTime;
}
float Time::unscaledTime() {
    return static_cast<float>(C().unscaledTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(C().realtime);
}
float Time::timeScale() {
    return C().timeScale;
}
void Time::SetTimeScale(float scale) {
    // Negative scales become 0. RunFrame reads the scale at its start, so a change shows in
    // deltaTime from the next frame.
    if (Scene* s = Scene::Active()) s->clock().timeScale = scale < 0 ? 0 : scale;
}
int Time::frameCount() {
    return C().frameCount;
}
float Time::fixedDeltaTime() {
    return Scene::kFixedDeltaTime;
}
float Time::fixedTime() {
    return static_cast<float>(C().fixedTime);
}

int Application::targetFrameRate() {
    return g_targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
    g_targetFrameRate = fps;
}
void Application::Quit() {
    g_quit = true;
}
bool Application::IsQuitRequested() {
    return g_quit;
}
void Application::ClearQuitRequest() {
    g_quit = false;
}

}  // namespace engine
