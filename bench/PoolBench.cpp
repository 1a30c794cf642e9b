// Spawn and despawn from a warm pool: the cost of one round trip and the heap allocations it
// makes (none once the pool is warm).
#include <benchmark/benchmark.h>

#include "engine/core/Core.h"
#include "engine/pool/Pool.h"

using namespace engine;

namespace {

struct Listener : Component, IPoolListener {
    int spawns = 0;
    void OnSpawned(ObjectPool&) override { ++spawns; }
};

void BM_SpawnDespawn(benchmark::State& state) {
    Scene scene;
    GameObject& home = scene.CreateObject("pools");
    PoolDictionary pools(scene);
    Template tmpl{
        "effect", [](GameObject& root) {
            root.AddComponent<Listener>();
            root.scene().CreateObject("particles", &root.transform()).AddComponent<Listener>();
        }};
    const int batch = static_cast<int>(state.range(0));
    ObjectPool& pool = *pools.Create("effect", tmpl, batch, &home.transform());
    std::vector<GameObject*> out(static_cast<std::size_t>(batch));
    auto cycle = [&] {
        for (auto& go : out)
            go = pool.Spawn(Vector3{1, 2, 3}, Quaternion::Identity());
        for (GameObject* go : out)
            pool.Despawn(*go);
    };
    cycle();  // warm: every instance has been out once
    const uint64_t before = AllocationCounter::Count();
    for (auto _ : state)
        cycle();
    const double rounds = static_cast<double>(state.iterations()) * batch;
    state.counters["allocs_per_spawn"] =
        static_cast<double>(AllocationCounter::Count() - before) / rounds;
    state.counters["counting"] = AllocationCounter::IsCounting() ? 1 : 0;
    state.SetItemsProcessed(static_cast<int64_t>(rounds));
}
BENCHMARK(BM_SpawnDespawn)->Arg(8)->Arg(64);

}  // namespace

BENCHMARK_MAIN();
