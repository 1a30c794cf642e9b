/*
 * Records start-up and activations in process-wide statics; Init sets the flag before running the
 * optional callback, which therefore already sees IsInitialized() as true.
 */
#include "game/integration/SocialSdk.h"

#include "engine/core/Core.h"

namespace game {

void SocialSdk::Init(const std::function<void()>& onInitialized) {
    engine::Log::Info("[SOCIAL] -> initialised");
    _initialized = true;
    if (onInitialized) onInitialized();
}

void SocialSdk::ActivateApp() {
    ++_activations;
    engine::Log::Info("[SOCIAL] -> app activated");
}

}  // namespace game
