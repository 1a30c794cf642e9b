// The user interface's share of a frame with a HUD-sized canvas: layout, collecting what is
// visible, painting (into a painter that only counts) and a hit test. Two kinds of frame: an
// idle one where nothing changes, and a changing one where the score text, a radial timer and
// a panel's scale (a button's pop) change every frame. A steady frame must not touch the heap.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"

namespace {

using namespace engine;

// Each rectangle or text counts as one call and nothing is drawn, so the timing holds the
// interface's own work without a graphics backend.
struct CountingPainter final : UiPainter {
    int calls = 0;
    void DrawRect(Vector2, Vector2, Color, const std::shared_ptr<Texture>&) override { ++calls; }
    void DrawText(std::string_view, Vector2, float, Color) override { ++calls; }
};

struct Hud {
    std::unique_ptr<Scene> scene = std::make_unique<Scene>();
    UiSystem& ui = UiSystem::For(*scene);
    RichLabel* score = nullptr;
    Image* timer = nullptr;
    Transform* popping = nullptr;

    // Gives the new child its RectTransform, so callers add just the visible or clickable
    // components.
    GameObject& Add(const std::string& name, Transform& parent, Vector2 pos, Vector2 size) {
        GameObject& go = scene->CreateObject(name, &parent);
        auto& rt = go.AddComponent<RectTransform>();
        rt.anchoredPosition = pos;
        rt.sizeDelta = size;
        return go;
    }

    explicit Hud(int rows) {
        ui.SetScreenSize({1080, 1920});
        GameObject& root = scene->CreateObject("canvas");
        root.AddComponent<RectTransform>();
        root.AddComponent<Canvas>();
        root.AddComponent<GraphicRaycaster>();
        for (int i = 0; i < 4; ++i) {
            GameObject& panel = Add("panel", root.transform(), {-300.f + 200 * i, 800}, {180, 180});
            panel.AddComponent<Image>();
            panel.AddComponent<Button>();
            if (i == 0) popping = &panel.transform();
            auto& counter =
                Add("counter", panel.transform(), {0, -60}, {160, 60}).AddComponent<RichLabel>();
            counter.text = std::to_string(i * 3);
            counter.enableAutoSizing = true;
        }
        score = &Add("score", root.transform(), {0, 600}, {600, 160}).AddComponent<RichLabel>();
        score->enableAutoSizing = true;
        score->fontSizeMax = 120;
        timer = &Add("timer", root.transform(), {0, 0}, {240, 240}).AddComponent<Image>();
        timer->type = ImageType::Filled;
        GameObject& column = Add("column", root.transform(), {0, -400}, {800, 100});
        auto& group = column.AddComponent<VerticalLayoutGroup>();
        group.fitHeightToContent = true;
        group.spacing = 8;
        for (int i = 0; i < rows; ++i) {
            GameObject& row = Add("row", column.transform(), {0, 0}, {700, 40});
            row.AddComponent<Image>();
            auto& label = Add("label", row.transform(), {0, 0}, {600, 36}).AddComponent<Label>();
            label.text = "Row " + std::to_string(i);
            label.resizeTextForBestFit = true;
        }
        // Past the first frames, where fonts load and buffers grow.
        CountingPainter warmup;
        for (int i = 0; i < 10; ++i) {
            Change(i);
            scene->RunFrame(1.f / 60.f);
            ui.Draw(warmup);
        }
    }

    void Change(int frame) {
        score->text = std::to_string(1000 + frame % 5000);
        timer->fillAmount = static_cast<float>(frame % 100) / 100.f;
        const float pop = 1 + 0.002f * static_cast<float>(frame % 50);
        popping->SetLocalScale({pop, pop, 1});
    }
};

void RunUiFrames(benchmark::State& state, bool changing) {
    Hud hud(static_cast<int>(state.range(0)));
    CountingPainter painter;
    int frame = 10;
    bool over = false;
    const uint64_t before = AllocationCounter::Count();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (changing) hud.Change(frame++);
        hud.scene->RunFrame(1.f / 60.f);
        hud.ui.Draw(painter);
        over ^= hud.ui.IsOverUi({540, 160});
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    const double frames = static_cast<double>(state.iterations());
    benchmark::DoNotOptimize(over);
    state.counters["ns_per_frame"] =
        std::chrono::duration<double, std::nano>(elapsed).count() / frames;
    // -1 where the allocator is the sanitizer's and nothing is counted.
    state.counters["allocs_per_frame"] =
        AllocationCounter::IsCounting()
            ? static_cast<double>(AllocationCounter::Count() - before) / frames
            : -1.0;
    state.counters["paint_calls"] = static_cast<double>(painter.calls) / frames;
}
// Nothing changes between frames: what the UI costs while the player only watches the board.
void BM_UiFrameIdle(benchmark::State& state) {
    RunUiFrames(state, false);
}
void BM_UiFrameChanging(benchmark::State& state) {
    RunUiFrames(state, true);
}
BENCHMARK(BM_UiFrameIdle)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiFrameChanging)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
