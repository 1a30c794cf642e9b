/*
 * Checks how PoolController turns its template lists into named object pools, and how a pooled
 * effect finds its way home. The fixture puts the controller on one object and the decal pool on
 * another; templates have to be assigned before the first frame, because the pools are built from
 * them in that frame. The effect tests then spawn copies, call OnParticleSystemStopped by hand in
 * place of the particle system, and read the idle count, the parent and the active state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/pool/Pool.h"
#include "game/presentation/CubeEffectPoolController.h"
#include "game/presentation/PoolController.h"
#include "game/presentation/SplatterListener.h"
#include "game/presentation/SplatterParticlesPool.h"

using namespace engine;
using namespace game;

namespace {

// The root carries the component that takes a copy back to its pool, so the return path can be
// tested without real particles.
Template Effect(std::string name) {
    return {std::move(name),
            [](GameObject& root) { root.AddComponent<CubeEffectPoolController>(); }};
}
// A bare named object, for the pools whose copies need no behaviour here.
Template Plain(std::string name) {
    return {std::move(name), [](GameObject&) {}};
}

struct PoolControllerTest : ::testing::Test {
    Scene scene;
    HeadlessDriver driver{scene};
    GameObject& host = scene.CreateObject("pools");
    SplatterParticlesPool& decals =
        scene.CreateObject("decals").AddComponent<SplatterParticlesPool>();

    // Runs no frame, so a test can still fill in its templates before Start reads them.
    PoolController& AddController() {
        auto& pc = host.AddComponent<PoolController>();
        pc.decals = &decals;
        return pc;
    }
    PoolController& MakeController(bool withScoreFlyAndLevel = true) {
        auto& pc = AddController();
        // Entry 3 is an empty template. The gap shows that later entries keep their own index: c4
        // has to land in confetti_4, not move down to confetti_3.
        pc.confetti = {Effect("c0"), Effect("c1"), Effect("c2"), Template{}, Effect("c4")};
        pc.blast = {Effect("b0"), Effect("b1")};
        if (withScoreFlyAndLevel) {
            pc._scoreFlyTemplate = Plain("fly");
            pc._levelTemplate = Plain("board");
        }
        driver.RunFrame();  // Start
        return pc;
    }
};

}  // namespace

TEST(PovToIndexTest, PowersOfTwoUpTo262144) {
    const auto& m = PoolController::PovToIndex;
    EXPECT_EQ(m.size(), 18u);
    // The index is the power of two less one: 2 gives 0, 2048 is 2^11 and gives 10, and 262144 is
    // 2^18 and gives 17, the last of the 18 entries.
    const std::pair<int, int> cases[] = {{2, 0}, {4, 1}, {2048, 10}, {131072, 16}, {262144, 17}};
    for (auto [number, index] : cases) {
        ASSERT_TRUE(m.contains(number)) << number;
        EXPECT_EQ(m.at(number), index) << number;
    }
    // 0 and 1 lie below the range, 524288 is the first power above it, and 3 and 6 are no powers
    // of two.
    for (int missing : {0, 1, 3, 6, 524288})
        EXPECT_FALSE(m.contains(missing)) << missing;
}

TEST_F(PoolControllerTest, RegistersSetEntriesInOrderWithTheirOwnIndices) {
    // Has to exist before MakeController, as the missing template is reported while the pools are
    // being built.
    LogCapture logs;
    PoolDictionary* pools = MakeController().pools();
    ASSERT_NE(pools, nullptr);

    std::vector<std::string> names;
    for (const auto& p : pools->pools())
        names.push_back(p->name());
    EXPECT_EQ(names,
              (std::vector<std::string>{"confetti_0", "confetti_1", "confetti_2", "confetti_4",
                                        "blast_0", "blast_1", "score_fly", "level"}));
    EXPECT_TRUE(logs.Contains("no template for pool 'confetti_3'"));

    // Effects and boards have two copies ready and the score fly has eight. Only the level pool
    // among these has no parent, so its boards stand on their own in the scene.
    const struct {
        const char* pool;
        int idle;
        Transform* parent;
    } cases[] = {{"confetti_4", 2, &host.transform()},
                 {"blast_1", 2, &host.transform()},
                 {"score_fly", 8, &host.transform()},
                 {"level", 2, nullptr}};
    for (const auto& c : cases) {
        ObjectPool* pool = pools->Get(c.pool);
        ASSERT_NE(pool, nullptr) << c.pool;
        EXPECT_EQ(pool->idleCount(), c.idle) << c.pool;
        EXPECT_EQ(pool->parent(), c.parent) << c.pool;
    }
    // confetti_4 holds the template of entry 4.
    EXPECT_EQ(pools->Spawn("confetti_4")->name(), "c4");
    // No board has been spawned yet, so the two found among the scene's roots are the level pool's
    // idle copies.
    std::vector<GameObject*> roots;
    scene.GetRootObjects(roots);
    int boards = 0;
    for (GameObject* go : roots)
        boards += go->name() == "board";
    EXPECT_EQ(boards, 2);
}

TEST_F(PoolControllerTest, EmptyScoreFlyAndLevelTemplatesAreSkipped) {
    LogCapture logs;
    PoolDictionary* pools = MakeController(false).pools();
    EXPECT_FALSE(pools->Contains("score_fly"));
    EXPECT_FALSE(pools->Contains("level"));
    EXPECT_TRUE(logs.Contains("no template for pool 'score_fly'"));
    EXPECT_TRUE(logs.Contains("no template for pool 'level'"));
    // Four confetti pools, five entries less the empty one, and two blast pools remain.
    EXPECT_EQ(pools->pools().size(), 6u);
}

TEST_F(PoolControllerTest, AnEffectFollowsItsCubeAndGoesHomeWhenItsParticlesStop) {
    ObjectPool& pool = *MakeController().pools()->Get("blast_0");
    GameObject& cube = scene.CreateObject("cube");
    cube.transform().SetPosition({1, 0, 5});

    GameObject* fx = pool.Spawn();
    ASSERT_NE(fx, nullptr);
    auto& effect = *fx->GetComponent<CubeEffectPoolController>();
    // A spawned copy already knows its pool; the target is left for whoever spawned it to set.
    EXPECT_EQ(effect.pool.Get(), &pool);
    effect.target = &cube.transform();
    // The effect takes over its target's position during a frame, so each move of the cube needs
    // one before it can be checked.
    driver.RunFrame();
    EXPECT_EQ(fx->transform().position(), (Vector3{1, 0, 5}));

    cube.transform().SetPosition({2, 0, 7});
    driver.RunFrame();
    EXPECT_EQ(fx->transform().position(), (Vector3{2, 0, 7}));

    // The cube goes away before the particles stop: the effect stays put, then still goes home.
    Destroy(&cube);
    driver.RunFrames(3);
    EXPECT_EQ(fx->transform().position(), (Vector3{2, 0, 7}));
    // The stop clears the target, switches the copy off and hangs it under the pool's parent
    // again, which brings the idle count from 1 back to 2.
    effect.OnParticleSystemStopped();
    EXPECT_FALSE(effect.target);
    EXPECT_FALSE(fx->activeSelf());
    EXPECT_EQ(fx->transform().parent(), &host.transform());
    EXPECT_EQ(pool.idleCount(), 2);
    effect.OnParticleSystemStopped();  // a second report changes nothing
    // A copy taken back twice would make this 3, and two later spawns could then hand out the same
    // object.
    EXPECT_EQ(pool.idleCount(), 2);
}

TEST_F(PoolControllerTest, AnEffectLeftOnAReusedBoardStillGoesBackToItsOwnPool) {
    PoolDictionary& pools = *MakeController().pools();
    GameObject* board = pools.Spawn("level");
    ASSERT_NE(board, nullptr);
    ObjectPool& confetti = *pools.Get("confetti_0");
    // Read before the spawn, so the return has to restore exactly this number.
    const int idle = confetti.idleCount();
    // Parented to the board, the effect goes along when the board returns to its own pool, without
    // having been returned to the confetti pool itself.
    GameObject* fx = confetti.Spawn(Vector3::Zero(), Quaternion::Identity(), &board->transform());
    ASSERT_NE(fx, nullptr);
    // The board goes back with the effect on it, and is spawned again.
    pools.Despawn("level", *board);
    // The same board has to come back, or the effect would not be sitting on a reused one.
    ASSERT_EQ(pools.Spawn("level"), board);
    LogCapture logs;
    fx->GetComponent<CubeEffectPoolController>()->OnParticleSystemStopped();
    EXPECT_EQ(logs.CountAtLeast(LogLevel::Warning), 0);
    EXPECT_EQ(confetti.idleCount(), idle);
    EXPECT_FALSE(fx->activeSelf());
}

TEST_F(PoolControllerTest, AnEffectOutlivingItsPoolIsLeftWhereItIs) {
    GameObject* fx = MakeController().pools()->Spawn("confetti_0");
    ASSERT_NE(fx, nullptr);
    fx->transform().SetParent(nullptr);  // out of the controller's tree, which goes away
    Destroy(&host);
    // The frame carries out the queued destruction, and the pools go with their controller.
    driver.RunFrame();
    LogCapture logs;
    fx->GetComponent<CubeEffectPoolController>()->OnParticleSystemStopped();
    // With its pool gone the copy is neither switched off nor destroyed, and the stop logs no
    // warning.
    EXPECT_TRUE(fx->activeSelf());
    EXPECT_EQ(logs.CountAtLeast(LogLevel::Warning), 0);
}

TEST_F(PoolControllerTest, OneOffEffectsArePooledByNameAndACopyWithoutAPoolIsDestroyed) {
    auto& pc = AddController();
    pc.effects = {Effect("coinEffect"), Effect("dynamiteExplosion")};
    driver.RunFrame();
    // One-off effects are found by the template's own name, with no index added.
    ObjectPool* pool = pc.pools()->Get("coinEffect");
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->idleCount(), PoolController::kEffectsInAdvance);
    GameObject* fx = pool->Spawn();
    fx->GetComponent<CubeEffectPoolController>()->OnParticleSystemStopped();
    EXPECT_EQ(pool->idleCount(), PoolController::kEffectsInAdvance);
    EXPECT_FALSE(fx->IsDestroyQueued());

    // Made straight from the template, this copy never had a pool, so the stop queues it for
    // destruction. That differs from a copy whose pool has died, which is left in place.
    GameObject& copy = scene.Instantiate(Effect("coinEffect"));
    copy.GetComponent<CubeEffectPoolController>()->OnParticleSystemStopped();
    EXPECT_TRUE(copy.IsDestroyQueued());
}

TEST_F(PoolControllerTest, EveryPooledCopysPaintGoesToTheDecalPoolItWasGiven) {
    auto& pc = AddController();
    // The splatter listener sits on a child, as on the scene's explosions.
    pc.effects = {
        {"explosion", [](GameObject& root) {
             root.scene().CreateObject("burst", &root.transform()).AddComponent<SplatterListener>();
         }}};
    driver.RunFrame();
    ObjectPool& pool = *pc.pools()->Get("explosion");
    // The copies made in advance and one the pool grows by later.
    for (int i = 0; i <= PoolController::kEffectsInAdvance; ++i) {
        // Nothing is given back inside the loop, so the last pass finds no idle copy and the pool
        // has to build a new one.
        GameObject* fx = pool.Spawn();
        ASSERT_NE(fx, nullptr);
        auto* listener = fx->GetComponentInChildren<SplatterListener>();
        ASSERT_NE(listener, nullptr);
        // The link must be made for copies built later too, not just once over those present at
        // the start.
        EXPECT_EQ(listener->decals, &decals) << "copy " << i;
    }
}
