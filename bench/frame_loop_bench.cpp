// The cost of one frame of the loop with a crowd of idle components and running tweens, and
// whether a steady frame touches the heap (it must not).

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/tween/Tween.h"

namespace {

using namespace engine;

// Overrides Update so that the loop really calls it every frame, and does nothing there.
struct Idle : Component {
    void Update() override {}
};

struct Crowd {
    std::unique_ptr<Scene> scene = std::make_unique<Scene>();

    Crowd(int idle, int tweened) {
        scene->BeginBuild();
        for (int i = 0; i < idle; ++i)
            scene->CreateObject("idle " + std::to_string(i)).AddComponent<Idle>();
        scene->EndBuild();
        for (int i = 0; i < tweened; ++i) {
            Transform& t = scene->CreateObject("tweened " + std::to_string(i)).transform();
            // NOLINTNEXTLINE(bugprone-integer-division): rows of ten
            Tweens::Move(t, {static_cast<float>(i % 10), 1.f, static_cast<float>(i / 10)}, 0.5f)
                .SetEase(Ease::InOutQuad)
                .SetLoops(-1, LoopType::Yoyo);
        }
        // Past the first frames, where starts run and lists settle.
        for (int i = 0; i < 120; ++i)
            scene->RunFrame(1.f / 60.f);
    }
};

void Report(benchmark::State& state, std::chrono::steady_clock::duration elapsed,
            uint64_t allocations, int tweens) {
    const double frames = static_cast<double>(state.iterations());
    state.counters["ns_per_frame"] =
        std::chrono::duration<double, std::nano>(elapsed).count() / frames;
    // -1 where the allocator is the sanitizer's and nothing is counted.
    state.counters["allocs_per_frame"] =
        AllocationCounter::IsCounting() ? static_cast<double>(allocations) / frames : -1.0;
    state.counters["tweens"] = tweens;
}

// 1000 idle objects and 200 endless yoyo tweens, frame after frame.
void BM_FrameLoop(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const uint64_t before = AllocationCounter::Count();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        crowd.scene->RunFrame(1.f / 60.f);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    Report(state, elapsed, AllocationCounter::Count() - before, Tweens::ActiveCount());
}
BENCHMARK(BM_FrameLoop)->Args({1000, 200})->Args({1000, 0})->Unit(benchmark::kMicrosecond);

// The same crowd, where every frame one tween is killed and a fresh one takes its place:
// records come from the pool, so this too stays off the heap.
void BM_FrameLoopWithTweenChurn(benchmark::State& state) {
    Crowd crowd(1000, 200);
    std::vector<Transform*> targets;
    targets.reserve(10);
    for (int i = 0; i < 10; ++i)
        targets.push_back(&crowd.scene->CreateObject("churn").transform());
    std::vector<Tween> churn;
    churn.reserve(targets.size());
    for (Transform* t : targets)
        churn.push_back(Tweens::Scale(*t, 2.f, 0.3f));
    crowd.scene->RunFrame(1.f / 60.f);
    std::size_t next = 0;
    const uint64_t before = AllocationCounter::Count();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        churn[next].Kill();
        churn[next] = Tweens::Scale(*targets[next], 2.f, 0.3f).SetEase(Ease::OutBounce);
        next = (next + 1) % churn.size();
        crowd.scene->RunFrame(1.f / 60.f);
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    Report(state, elapsed, AllocationCounter::Count() - before, Tweens::ActiveCount());
}
BENCHMARK(BM_FrameLoopWithTweenChurn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
