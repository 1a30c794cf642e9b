#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "game/gameplay/Cube.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/LevelField.h"
#include "game/gameplay/MainConfig.h"
#include "tests/support/GameHarness.h"

namespace game {
namespace {

// A blast going off next to the firing line takes the cube waiting in hand with it; the next
// cube must still come, or the player is left with nothing to fire.
TEST(SpecialCubes, ABlastThatTakesTheCubeInHandBringsAnother) {
    GameHarness h;
    ASSERT_TRUE(h.WaitForCubeInHand());
    h.ClearBoard();
    h.StepSeconds(0.5f);  // the cube in hand has grown to its size
    engine::Handle<Cube> held(h.CubeInHand());
    engine::GameObject& go =
        h.scene().Instantiate(h.game().config->dynamite->tmpl, &h.field()->transform());
    go.transform().SetPosition(held->transform().position() + engine::Vector3{0, 0, 0.8f});
    auto* dynamite = go.GetComponent<Dynamite>();
    ASSERT_NE(dynamite, nullptr);
    dynamite->levelController = &h.level();
    h.level().CreateDynamiteExplosion(dynamite);
    ASSERT_TRUE(held->clearing) << "the blast reached the cube in hand";
    ASSERT_TRUE(h.StepUntil(
        [&] {
            Cube* c = h.CubeInHand();
            return c && !c->clearing;
        },
        120));
    EXPECT_NE(h.CubeInHand(), held.Get());
}

}  // namespace
}  // namespace game
