/*
 * Keeps one process-wide list of opened controller handles: arrivals add to it, removals close and
 * drop their entry, and a pulse rumbles each handle in it. A pulse is also counted and passed to
 * the browser page, even with the list empty.
 */
#include "engine/platform/Haptics.h"

#include <SDL.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/detail/BrowserPage.h"

namespace engine {

namespace {
std::vector<SDL_GameController*> g_controllers;
int g_requested[2] = {0, 0};
}  // namespace

void Haptics::Pulse(HapticPulse pulse) {
    ++g_requested[pulse == HapticPulse::Light ? 0 : 1];
    // Low- and high-frequency motor strengths and length: a tap, or a firmer knock.
    const Uint16 low = pulse == HapticPulse::Light ? 0x3000 : 0x6000;
    const Uint16 high = pulse == HapticPulse::Light ? 0x6000 : 0xA000;
    const Uint32 ms = pulse == HapticPulse::Light ? 25 : 45;
    for (SDL_GameController* c : g_controllers)
        SDL_GameControllerRumble(c, low, high, ms);
    BrowserPage::Vibrate(static_cast<int>(ms));
}

int Haptics::RequestedPulses(HapticPulse pulse) {
    return g_requested[pulse == HapticPulse::Light ? 0 : 1];
}

int Haptics::ConnectedControllers() {
    return static_cast<int>(g_controllers.size());
}

void Haptics::OnControllerAdded(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    // A device index can change as devices come and go, so the instance id tells whether this
    // controller is already open; a repeated announcement then adds no second handle.
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (SDL_GameController* c : g_controllers)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == id) return;
    if (SDL_GameController* c = SDL_GameControllerOpen(deviceIndex)) {
        g_controllers.push_back(c);
        const char* name = SDL_GameControllerName(c);
        Log::Info(std::string("platform: controller connected: ") + (name ? name : "?"));
    }
}

void Haptics::OnControllerRemoved(int instanceId) {
    std::erase_if(g_controllers, [instanceId](SDL_GameController* c) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) != instanceId) return false;
        // Closed while its handle is still at hand; returning true then drops the entry, so Pulse
        // does not reach a closed controller.
        SDL_GameControllerClose(c);
        return true;
    });
}

void Haptics::CloseAll() {
    for (SDL_GameController* c : g_controllers)
        SDL_GameControllerClose(c);
    g_controllers.clear();
}

}  // namespace engine
