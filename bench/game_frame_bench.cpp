// One simulated frame of the real game scene (logic and physics, no drawing) with 20, 80, 200
// and 400 cubes on the board, so the growth of a frame's cost with the board shows: the median
// time per frame and the heap allocations of a steady frame (goal: none).
// Two boards: every cube at rest, and the same board while the player drags the cube in hand
// and the pile is kept stirring, so contacts and the cubes' speed checks keep working. A third
// run makes every frame one in which a shot has settled, so it saves the game record and the
// level's snapshot (the most a frame ever saves in play; /tmp holds the files). The last runs
// the game as --autoplay plays it, with its seed: shots, merges, effects, boosters, the
// windows and advertisements, counted from the frame --stats starts counting at.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/twofold/Autoplay.h"
#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Ui.h"
#include "game/content/GameContent.h"
#include "game/gameplay/Cube.h"
#include "game/gameplay/CubeSetConfig.h"
#include "game/gameplay/CubeTemplate.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelConfig.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/LevelField.h"
#include "game/gameplay/ZoneBox.h"
#include "game/integration/IntegrationSubsystem.h"
#include "game/scene/GameScene.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kSettleFrames = 400;  // the pile lands and rests; sweeps and starts have run

struct Game {
    std::string dataDir;
    std::unique_ptr<engine::Scene> scene;
    std::unique_ptr<engine::HeadlessDriver> driver;

    explicit Game(int cubes) {
        dataDir =
            (fs::temp_directory_path() / ("twofold_bench_" + std::to_string(::getpid()))).string();
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        engine::Random::InitState(1);
        scene = std::make_unique<engine::Scene>();
        driver = std::make_unique<engine::HeadlessDriver>(*scene);
        game::BuildGameScene(*scene, game::LoadContentWithTemplates(TWOFOLD_CONTENT_DIR), dataDir);
        driver->RunUntil([] { return Level().cubeInHand() != nullptr; }, 1200);
        Fill(cubes);
        driver->RunFrames(kSettleFrames);
    }
    ~Game() {
        driver.reset();
        scene.reset();
        std::error_code ec;
        fs::remove_all(dataDir, ec);
    }

    static game::LevelController& Level() {
        return *game::GameController::instance->levelController;
    }

    // Layers of 5 x 9 cubes packed between the walls behind the lose zone; neighbours along x,
    // z and y never carry the same number, so nothing merges and the count stays. A block of
    // 400 stands nine layers high and leans into the lose zone, whose trigger is switched off
    // so that the run goes on.
    void Fill(int cubes) {
        game::LevelField* field = Level().levelField();
        for (auto& h : field->cubes)
            if (game::Cube* c = h.Get(); c && !c->moving) c->Clear();
        field->ClearCubes(false);
        if (field->deathArea)
            for (engine::Transform* t : field->deathArea->transform().children())
                if (t->gameObject().name() == "LoseTrigger") t->gameObject().SetActive(false);
        const game::CubeSetConfig* set = field->levelConfig->cubeSet;
        for (int i = 0; i < cubes; ++i) {
            const int x = i % 5, z = (i / 5) % 9, y = i / 45;
            const int number = 2 << ((x + 2 * z + 4 * y) % 8);
            const game::CubeTemplate* t = set->GetCubeByNumber(number);
            engine::GameObject& go = scene->Instantiate(t->tmpl, &field->transform());
            go.transform().SetPosition({-2.08f + 1.04f * static_cast<float>(x),
                                        0.5f + 1.01f * static_cast<float>(y),
                                        4.8f + 1.04f * static_cast<float>(z)});
            auto* c = go.GetComponent<game::Cube>();
            c->levelController = &Level();
            field->AddCube(c);
        }
    }

    int CubesOnBoard() const {
        int n = 0;
        for (auto& h : Level().levelField()->cubes)
            if (const game::Cube* c = h.Get(); c && !c->moving && !c->clearing) ++n;
        return n;
    }
};

// The frames' median and 99th percentile times (µs, each frame timed alone) and the
// allocations per frame over them.
void ReportFrames(benchmark::State& state, std::vector<double>& us, uint64_t allocs) {
    std::sort(us.begin(), us.end());
    state.counters["median_us"] = us.empty() ? 0 : us[us.size() / 2];
    state.counters["p99_us"] = us.empty() ? 0 : us[us.size() * 99 / 100];
    state.counters["allocs_per_frame"] =
        engine::AllocationCounter::IsCounting() && !us.empty()
            ? static_cast<double>(allocs) / static_cast<double>(us.size())
            : -1.0;
}

enum class Mode { Resting, Stirred, Saving };

void Run(benchmark::State& state, Mode mode) {
    const bool stir = mode == Mode::Stirred;
    Game g(static_cast<int>(state.range(0)));
    std::vector<double> us;
    us.reserve(1 << 16);
    game::GameController& gc = *game::GameController::instance;
    int frame = 0;
    const uint64_t before = engine::AllocationCounter::Count();
    for (auto _ : state) {
        if (stir) {
            // Sideways drags of the cube in hand, and a push into the pile now and then.
            gc.ProcessInputMove({(frame / 30) % 2 ? 12.f : -12.f, 0});
            if (frame % 120 == 0) {
                auto& cubes = Game::Level().levelField()->cubes;
                if (game::Cube* c =
                        cubes[static_cast<std::size_t>(frame / 120) % cubes.size()].Get();
                    c && c->rb && !c->moving)
                    c->rb->SetVelocity({0, 0, 1.5f});
            }
        }
        // A change long settled: this frame's update saves.
        if (mode == Mode::Saving) Game::Level().BoardChangedAt(engine::Time::time() - 10);
        const auto t0 = Clock::now();
        g.driver->RunFrame();
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        ++frame;
    }
    ReportFrames(state, us, engine::AllocationCounter::Count() - before);
    state.counters["cubes"] = g.CubesOnBoard();
    if (mode == Mode::Saving && Game::Level().savePending())
        state.SkipWithError("the frame did not save");
    // A pile that spilled into the lose zone ends the run: such a frame is not a play frame.
    state.counters["run_lost"] = Game::Level().isFailed() ? 1 : 0;
}

void BM_GameFrameResting(benchmark::State& state) {
    Run(state, Mode::Resting);
}
void BM_GameFrameStirred(benchmark::State& state) {
    Run(state, Mode::Stirred);
}
void BM_GameFrameSaving(benchmark::State& state) {
    Run(state, Mode::Saving);
}

// Played by the bot from the start, as `twofold --headless --autoplay --seed N`; the figures
// cover the frames from 300 on, as allocsPerFrame does.
void BM_GameFrameAutoplay(benchmark::State& state) {
    constexpr int kUncountedFrames = 300;
    const std::string dataDir =
        (fs::temp_directory_path() / ("twofold_bench_play_" + std::to_string(::getpid()))).string();
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    {
        engine::Random::InitState(static_cast<uint32_t>(state.range(0)));
        auto scene = std::make_unique<engine::Scene>();
        engine::HeadlessDriver driver(*scene);
        const engine::Vector2 screen{540, 960};
        engine::UiSystem::For(*scene).SetScreenSize(screen);
        game::BuildGameScene(*scene, game::LoadContentWithTemplates(TWOFOLD_CONTENT_DIR), dataDir);
        if (game::IntegrationSubsystem::Instance)
            game::IntegrationSubsystem::Instance->interactiveAds = false;
        auto& bot = scene->CreateObject("Autoplay").AddComponent<app::Autoplay>(screen);
        engine::SplashScreen::SetFinished(true);  // as the shell says after each frame
        driver.RunFrames(kUncountedFrames);
        std::vector<double> us;
        us.reserve(1 << 16);
        const uint64_t before = engine::AllocationCounter::Count();
        for (auto _ : state) {
            const auto t0 = Clock::now();
            driver.RunFrame();
            us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        }
        const uint64_t allocs = engine::AllocationCounter::Count() - before;
        ReportFrames(state, us, allocs);
        state.counters["allocs"] =
            engine::AllocationCounter::IsCounting() ? static_cast<double>(allocs) : -1.0;
        state.counters["shots"] = bot.shots();
    }
    std::error_code ec;
    fs::remove_all(dataDir, ec);
}

BENCHMARK(BM_GameFrameResting)
    ->ArgName("cubes")
    ->Arg(20)
    ->Arg(80)
    ->Arg(200)
    ->Arg(400)
    ->Iterations(3000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameFrameStirred)
    ->ArgName("cubes")
    ->Arg(20)
    ->Arg(80)
    ->Arg(200)
    ->Arg(400)
    ->Iterations(3000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameFrameSaving)
    ->ArgName("cubes")
    ->Arg(80)
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);
// About 130 shots a seed.
BENCHMARK(BM_GameFrameAutoplay)
    ->ArgName("seed")
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Iterations(20000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
