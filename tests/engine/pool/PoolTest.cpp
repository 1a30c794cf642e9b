/*
 * Checks object pools by what a game can see of them: which object a spawn hands out, where it
 * lands, which messages its components get and in what order, and what the counts say. Most tests
 * build from ProbeTemplate, which puts a Probe on the root and another on a child, so a message
 * that stops at the root is noticed. Spawn takes an idle instance or builds one when none is left;
 * Despawn switches it off and returns it to the pool's own parent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/pool/Pool.h"

using namespace engine;

namespace {

// Records its lifecycle and the pool notifications it gets.
struct Probe : Component, IPoolListener {
    std::vector<std::string> log;
    // Set on spawn and not cleared on despawn, so it names the last pool that spawned this object.
    ObjectPool* pool = nullptr;
    void Awake() override { log.push_back("awake"); }
    void OnEnable() override { log.push_back("enable"); }
    void OnDisable() override { log.push_back("disable"); }
    void OnSpawned(ObjectPool& p) override {
        pool = &p;
        // The active state is logged with the message because the order matters: listeners are
        // told after the object is switched on, and on despawn before it is switched off.
        log.push_back(gameObject().activeInHierarchy() ? "spawned(active)" : "spawned(inactive)");
    }
    void OnDespawned() override {
        log.push_back(gameObject().activeInHierarchy() ? "despawned(active)"
                                                       : "despawned(inactive)");
    }
};

// A root with a probe and a child with another probe.
Template ProbeTemplate() {
    return {"probe", [](GameObject& root) {
                root.AddComponent<Probe>();
                root.scene().CreateObject("child", &root.transform()).AddComponent<Probe>();
            }};
}

Probe& ChildProbe(GameObject& go) {
    // Needs a first child with a Probe, as ProbeTemplate builds it; neither is checked.
    return *go.transform().GetChild(0)->gameObject().GetComponent<Probe>();
}

struct PoolTest : ::testing::Test {
    // Members are destroyed in reverse order, so the pools and the driver go before the scene they
    // were given.
    Scene scene;
    HeadlessDriver driver{scene};
    GameObject& home = scene.CreateObject("home");
    PoolDictionary pools{scene};
};

}  // namespace

TEST_F(PoolTest, PreallocatedInstancesAreAwakeIdleAndUnderTheParent) {
    ObjectPool* pool = pools.Create("p", ProbeTemplate(), 3, &home.transform());
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->idleCount(), 3);
    EXPECT_EQ(pool->spawnedCount(), 0);
    ASSERT_EQ(home.transform().childCount(), 3);
    for (Transform* t : home.transform().children()) {
        EXPECT_FALSE(t->gameObject().activeSelf());
        // A new instance is woken and enabled once and then switched off, all before anyone spawns
        // it.
        EXPECT_EQ(t->gameObject().GetComponent<Probe>()->log,
                  (std::vector<std::string>{"awake", "enable", "disable"}));
    }
    // At the top level when the pool has no parent.
    pools.Create("top", ProbeTemplate(), 1);
    EXPECT_EQ(pools.Get("top")->Spawn()->transform().parent(), nullptr);
}

TEST_F(PoolTest, SpawnPlacesActivatesAndNotifiesTheWholeTree) {
    ObjectPool& pool = *pools.Create("p", ProbeTemplate(), 1, &home.transform());
    GameObject& other = scene.CreateObject("other");
    // Moved away from the origin to tell world from local placement: (1, 2, 3) taken as local
    // would end at x = 11.
    other.transform().SetPosition({10, 0, 0});

    GameObject* go = pool.Spawn({1, 2, 3}, Quaternion::Euler(0, 90, 0), &other.transform());
    ASSERT_NE(go, nullptr);
    EXPECT_TRUE(go->activeInHierarchy());
    EXPECT_EQ(go->transform().parent(), &other.transform());
    EXPECT_NEAR(go->transform().position().x, 1, 1e-5f);  // world position, whatever the parent
    EXPECT_NEAR(go->transform().position().z, 3, 1e-5f);
    EXPECT_NEAR(go->transform().eulerAngles().y, 90, 1e-3f);
    EXPECT_TRUE(pool.IsSpawned(*go));
    for (Probe* p : {go->GetComponent<Probe>(), &ChildProbe(*go)}) {
        EXPECT_EQ(p->pool, &pool);
        EXPECT_EQ(p->log.back(), "spawned(active)");
    }

    Probe& probe = *go->GetComponent<Probe>();
    // Emptied so that the comparison below sees only what the despawn causes.
    probe.log.clear();
    pool.Despawn(*go);
    EXPECT_EQ(probe.log, (std::vector<std::string>{"despawned(active)", "disable"}));
    EXPECT_EQ(ChildProbe(*go).log.back(), "disable");
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(go->transform().parent(), &home.transform());
    EXPECT_FALSE(pool.IsSpawned(*go));

    // The same object comes back, at the origin when no pose is given.
    EXPECT_EQ(pool.Spawn(), go);
    EXPECT_NEAR(go->transform().position().x, 0, 1e-6f);
    EXPECT_EQ(go->transform().parent(), &home.transform());
}

TEST_F(PoolTest, AnEmptyPoolGrows) {
    ObjectPool& pool = *pools.Create("p", ProbeTemplate(), 2, &home.transform());
    std::vector<GameObject*> got;
    got.reserve(5);
    for (int i = 0; i < 5; ++i)
        got.push_back(pool.Spawn());
    for (GameObject* go : got)
        ASSERT_NE(go, nullptr);
    // Sorting brings equal pointers together, so unique finds any object that was handed out
    // twice.
    std::sort(got.begin(), got.end());
    EXPECT_EQ(std::unique(got.begin(), got.end()), got.end());
    EXPECT_EQ(pool.spawnedCount(), 5);
    EXPECT_EQ(home.transform().childCount(), 5);
    for (GameObject* go : got)
        pool.Despawn(*go);
    // The three instances built on demand stay in the pool; it does not shrink back to its first
    // 2.
    EXPECT_EQ(pool.idleCount(), 5);
}

TEST_F(PoolTest, ForeignAndRepeatedDespawnsChangeNothing) {
    ObjectPool& pool = *pools.Create("p", ProbeTemplate(), 1, &home.transform());
    ObjectPool& otherPool = *pools.Create("q", ProbeTemplate(), 1);
    GameObject& stranger = scene.CreateObject("stranger");
    GameObject* fromOther = otherPool.Spawn();

    LogCapture logs;
    // Two kinds of foreign object: one that no pool made, and one that belongs to another pool.
    // Both are refused with a warning and left as they were.
    pool.Despawn(stranger);
    pool.Despawn(*fromOther);
    EXPECT_EQ(logs.Count("was not spawned by this pool"), 2);
    EXPECT_TRUE(stranger.activeSelf());
    EXPECT_TRUE(fromOther->activeSelf());
    EXPECT_EQ(stranger.transform().parent(), nullptr);

    logs.Clear();
    GameObject* go = pool.Spawn();
    pool.Despawn(*go);
    Probe& probe = *go->GetComponent<Probe>();
    probe.log.clear();
    // A repeated despawn is ignored without a warning. Were the object put on the idle list twice,
    // two later spawns would share it.
    pool.Despawn(*go);
    EXPECT_TRUE(probe.log.empty());
    EXPECT_EQ(logs.CountAtLeast(LogLevel::Warning), 0);
    EXPECT_EQ(pool.idleCount(), 1);
    EXPECT_EQ(pool.Spawn(), go);
    EXPECT_EQ(pool.Spawn() == go, false);  // it was handed out once, not twice
}

TEST_F(PoolTest, AnInstanceDestroyedFromOutsideIsForgotten) {
    ObjectPool& pool = *pools.Create("p", ProbeTemplate(), 1, &home.transform());
    GameObject* first = pool.Spawn();
    pool.Despawn(*first);
    // This was the only idle instance, so the next spawn has to build another although the object
    // still exists.
    Destroy(first);
    GameObject* queued = pool.Spawn();  // not handed out while its destroy is pending
    EXPECT_NE(queued, first);
    driver.RunFrame();
    ASSERT_NE(queued, nullptr);
    EXPECT_TRUE(queued->activeSelf());
    // Once the frame has carried out the destroy, only the replacement is counted: one spawned,
    // none idle.
    EXPECT_EQ(pool.spawnedCount(), 1);
    EXPECT_EQ(pool.idleCount(), 0);
}

TEST_F(PoolTest, ScaleDoesNotCreepAcrossParents) {
    ObjectPool& pool = *pools.Create("p", ProbeTemplate(), 1, &home.transform());
    GameObject& big = scene.CreateObject("big");
    big.transform().SetLocalScale({2, 2, 2});
    // Keeping the world scale only on the way to the doubled parent would halve the local scale
    // each round: 0.5, 0.25, 0.125.
    for (int round = 0; round < 3; ++round) {
        GameObject* go = pool.Spawn(Vector3::Zero(), Quaternion::Identity(), &big.transform());
        EXPECT_NEAR(go->transform().localScale().x, 1, 1e-6f) << "round " << round;
        pool.Despawn(*go);
        EXPECT_NEAR(go->transform().localScale().x, 1, 1e-6f) << "round " << round;
    }
}

TEST_F(PoolTest, ListenersMaySpawnFromTheirOwnPool) {
    struct Chain : Component, IPoolListener {
        // Points at the test's counter, which all instances share, so the chain can tell when to
        // stop.
        int* spawned;
        explicit Chain(int* s) : spawned(s) {}
        void OnSpawned(ObjectPool& p) override {
            // Counts before comparing: the calls that reach 1 and 2 spawn again, and the one that
            // reaches 3 stops. The pool starts with one instance, so it also grows while listeners
            // are being told.
            if (++*spawned < 3) p.Spawn();
        }
    };
    int spawned = 0;
    Template tmpl{"chain", [&spawned](GameObject& root) {
                      root.AddComponent<Chain>(&spawned);
                      // Added after Chain, so this Probe would miss its message if the nested
                      // spawns cut the outer round short.
                      root.AddComponent<Probe>();
                  }};
    ObjectPool& pool = *pools.Create("c", tmpl, 1);
    GameObject* go = pool.Spawn();
    EXPECT_EQ(spawned, 3);
    EXPECT_EQ(pool.spawnedCount(), 3);
    // The outer spawn still told every listener of its own tree.
    EXPECT_EQ(go->GetComponent<Probe>()->log.back(), "spawned(active)");
}

TEST_F(PoolTest, DictionaryKeepsOrderAndRefusesMissingOrRepeatedNames) {
    // Not in alphabetical order, so a dictionary that sorted its pools would fail the checks on
    // position.
    for (const char* n : {"b", "a", "c"})
        pools.Create(n, ProbeTemplate(), 0);
    ASSERT_EQ(pools.pools().size(), 3u);
    EXPECT_EQ(pools.pools()[0]->name(), "b");
    EXPECT_EQ(pools.pools()[2]->name(), "c");

    LogCapture logs;
    EXPECT_EQ(pools.Create("a", ProbeTemplate(), 5), nullptr);
    EXPECT_TRUE(logs.Contains("a pool named 'a' already exists"));
    // The refused call asked for 5 instances; the pool already there keeps its 0.
    EXPECT_EQ(pools.Get("a")->idleCount(), 0);

    EXPECT_EQ(pools.Spawn("nope"), nullptr);
    EXPECT_TRUE(logs.Contains("no pool named 'nope'"));
    // Nothing was preallocated, so this spawn has to build its instance.
    GameObject* go = pools.Spawn("a");
    ASSERT_NE(go, nullptr);
    pools.Despawn("a", *go);
    EXPECT_FALSE(go->activeSelf());
}

TEST_F(PoolTest, HandlesToAPoolReadAsMissingOnceItIsGone) {
    Handle<ObjectPool> h;
    {
        // The dictionary owns its pools, so the end of this block destroys the pool while the
        // handle outside lives on and must turn false.
        PoolDictionary local(scene);
        h = local.Create("x", ProbeTemplate(), 0);
        EXPECT_TRUE(h);
    }
    EXPECT_FALSE(h);
}
