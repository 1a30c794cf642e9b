// A scene that forgets to wire one of gameplay's services fails at start-up, by name.
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "game/gameplay/GameController.h"
#include "tests/support/QuietServices.h"

namespace game {
namespace {

TEST(GameplayWiring, AGameControllerMissingServicesStopsTheStartNamingThem) {
    GameplayServices some = QuietServices::Wiring();
    EXPECT_TRUE(some.Missing().empty());
    some.ads = nullptr;
    some.haptics = nullptr;
    EXPECT_DEATH(
        {
            engine::Scene scene;
            scene.CreateObject("game").AddComponent<GameController>(some);
        },
        "the scene wired no ads, haptics");
}

}  // namespace
}  // namespace game
