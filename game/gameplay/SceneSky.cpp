/*
 * Holds one global sky, overwritten by Set and returned by reference from Current.
 */
#include "game/gameplay/SceneSky.h"

namespace game::SceneSky {

namespace {
SkyMaterial g_sky;
}

void Set(const SkyMaterial& sky) {
    g_sky = sky;
}
const SkyMaterial& Current() {
    return g_sky;
}

}  // namespace game::SceneSky
