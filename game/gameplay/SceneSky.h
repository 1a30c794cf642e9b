#pragma once

#include "game/gameplay/EnvironmentConfig.h"

namespace game {

// The sky the scene shows; each level start sets its own. Drawing reads it.
namespace SceneSky {
void Set(const SkyMaterial& sky);
const SkyMaterial& Current();
}  // namespace SceneSky

}  // namespace game
