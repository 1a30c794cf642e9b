// One physics step of a crowded board: 100 resting unit cubes and one fired cube between
// walls, through our layer (scene, components, sync, write-back, contact messages) and through
// plain Bullet with the same bodies and settings. Prints the cost ratio and the heap
// allocations per step.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/Physics.h"

#include "bench/baseline/RawBulletScene.h"

using namespace engine;

namespace {

constexpr int kSteps = 150;      // 3 s after the shot: the impact and the pile settling
constexpr int kSteadyFrom = 75;  // allocations are also counted from here on
constexpr float kFriction = 0.6f;

struct Box {
    Vector3 center, size;
};
const Box kWalls[] = {
    {{0, -0.5f, 0}, {11, 1, 24}},  // floor, top at y = 0
    {{-6, 1, 0}, {1, 2, 24}},      // sides
    {{6, 1, 0}, {1, 2, 24}},
    {{0, 1, 12.5f}, {13, 2, 1}},  // far end
};
Vector3 CubeAt(int i) {
    return {-4.59f + static_cast<float>(i % 10) * 1.02f, 0.5f,
            -1 + static_cast<float>(i / 10) * 1.02f};
}
const Vector3 kShotStart{0.3f, 0.5f, -10};
const Vector3 kShotForce{0, 0, 1000};  // per unit of mass, for one step: 20 units per second

struct Result {
    std::vector<double> usPerStep;
    uint64_t allocs = 0, steadyAllocs = 0;
    int runs = 0;
};
Result g_layer, g_raw;

using Clock = std::chrono::steady_clock;

template <class StepFn>
double TimeSteps(Result& r, StepFn&& step) {
    const uint64_t a0 = AllocationCounter::Count();
    uint64_t aSteady = 0;
    const auto t0 = Clock::now();
    for (int i = 0; i < kSteps; ++i) {
        if (i == kSteadyFrom) aSteady = AllocationCounter::Count();
        step();
    }
    const auto t1 = Clock::now();
    const uint64_t a1 = AllocationCounter::Count();
    const double seconds = std::chrono::duration<double>(t1 - t0).count();
    r.usPerStep.push_back(seconds / kSteps * 1e6);
    r.allocs += a1 - a0;
    r.steadyAllocs += a1 - aSteady;
    r.runs += 1;
    return seconds;
}

double ShotThroughOurLayer() {
    Scene scene;
    for (const Box& w : kWalls) {
        GameObject& go = scene.CreateObject("wall");
        go.transform().SetPosition(w.center);
        go.AddComponent<BoxCollider>(w.size);
    }
    for (int i = 0; i < 100; ++i) {
        GameObject& go = scene.CreateObject("cube");
        go.SetTag("cube");
        go.transform().SetPosition(CubeAt(i));
        go.AddComponent<BoxCollider>();
        go.AddComponent<Rigidbody>();
    }
    GameObject& shot = scene.CreateObject("shot");
    shot.transform().SetPosition(kShotStart);
    shot.AddComponent<BoxCollider>();
    Rigidbody& rb = shot.AddComponent<Rigidbody>();
    scene.RunFrame(Scene::kFixedDeltaTime);  // builds the bodies
    rb.AddForce(kShotForce * rb.mass());
    const double s = TimeSteps(g_layer, [&] { scene.RunFrame(Scene::kFixedDeltaTime); });
    benchmark::DoNotOptimize(shot.transform().position());
    return s;
}

void ShotThroughBulletAlone() {
    bench::RawBulletScene raw;
    for (const Box& w : kWalls)
        raw.AddFixedBox(w.center, w.size * 0.5f, kFriction);
    for (int i = 0; i < 100; ++i)
        raw.AddDynamicBox(CubeAt(i), {0.5f, 0.5f, 0.5f}, 1, kFriction);
    const int shot = raw.AddDynamicBox(kShotStart, {0.5f, 0.5f, 0.5f}, 1, kFriction);
    raw.Step(Scene::kFixedDeltaTime);
    raw.AddForce(shot, kShotForce);
    TimeSteps(g_raw, [&] { raw.Step(Scene::kFixedDeltaTime); });
    benchmark::DoNotOptimize(raw.Position(shot));
}

// Each iteration shoots once through each, in alternating order, so that the load of the
// machine weighs on both alike.
void BM_PhysicsStep(benchmark::State& state) {
    bool layerFirst = true;
    for (auto _ : state) {
        double layer;
        if (layerFirst) {
            layer = ShotThroughOurLayer();
            ShotThroughBulletAlone();
        } else {
            ShotThroughBulletAlone();
            layer = ShotThroughOurLayer();
        }
        layerFirst = !layerFirst;
        state.SetIterationTime(layer);  // the reported time: our layer, one shot of kSteps steps
    }
    state.counters["layer_us_per_step"] = g_layer.usPerStep.back();
    state.counters["bullet_us_per_step"] = g_raw.usPerStep.back();
}
BENCHMARK(BM_PhysicsStep)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_layer.runs == 0 || g_raw.runs == 0) return 0;
    const double layer = Median(g_layer.usPerStep), raw = Median(g_raw.usPerStep);
    const double steps = static_cast<double>(kSteps),
                 steady = static_cast<double>(kSteps - kSteadyFrom);
    std::printf("\nphysics step, median of runs (%d layer, %d Bullet; %d steps each)\n",
                g_layer.runs, g_raw.runs, kSteps);
    std::printf("  our layer:    %8.1f us/step\n", layer);
    std::printf("  Bullet alone: %8.1f us/step\n", raw);
    std::printf("  ratio:        %8.3f (goal <= 1.10)\n", raw > 0 ? layer / raw : 0.0);
    if (!AllocationCounter::IsCounting()) {
        std::printf("  allocations:  not counted in this build (sanitizers own the allocator)\n");
        return 0;
    }
    std::printf(
        "  allocations per step, our layer:    %.3f overall, %.3f in steady steps (goal 0)\n",
        static_cast<double>(g_layer.allocs) / (steps * g_layer.runs),
        static_cast<double>(g_layer.steadyAllocs) / (steady * g_layer.runs));
    std::printf("  allocations per step, Bullet alone: %.3f overall, %.3f in steady steps\n",
                static_cast<double>(g_raw.allocs) / (steps * g_raw.runs),
                static_cast<double>(g_raw.steadyAllocs) / (steady * g_raw.runs));
    return 0;
}
