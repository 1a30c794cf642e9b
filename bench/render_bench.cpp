// A board of 100 numbered cubes drawn through SDL's offscreen driver: draw calls per frame
// (the goal is at most 20) and CPU time per drawn frame (the GL driver's time included, as
// llvmpipe draws on the CPU). RENDER_BENCH_SCREENSHOT=FILE.png saves the last frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include <SDL_opengl.h>

#include "engine/core/Core.h"
#include "engine/platform/Platform.h"
#include "engine/render/Render.h"

namespace {

using namespace engine;

void BuildBoard(Scene& scene, NumberFaceTextures& faces) {
    GameObject& cam = scene.CreateObject("camera");
    cam.transform().SetPositionAndRotation({0, 9, -7}, Quaternion::Euler(42, 0, 0));
    cam.AddComponent<Camera>().fieldOfView = 60;
    cam.AddComponent<SkyGradient>().SetGradient(
        Gradient(Color::FromHex(0xFDE9C9), Color::FromHex(0x8EC5FC)));
    GameObject& light = scene.CreateObject("light");
    light.transform().SetRotation(Quaternion::Euler(50, -30, 0));
    light.AddComponent<Light>();

    auto floorMat = std::make_shared<Material>();
    floorMat->color = Color::FromHex(0xF4F1EA);
    GameObject& floor = scene.CreateObject("floor");
    floor.transform().SetPosition({0, 0, 6});
    floor.transform().SetLocalScale({6, 1, 15.5f});
    floor.AddComponent<MeshRenderer>(Mesh::Plane(), floorMat);
    auto box = Mesh::Box();
    auto borderMat = std::make_shared<Material>();
    for (float x : {-3.25f, 3.25f}) {
        GameObject& b = scene.CreateObject("border");
        b.transform().SetPosition({x, 0.6f, 6});
        b.transform().SetLocalScale({0.5f, 1.2f, 15.5f});
        b.AddComponent<MeshRenderer>(box, borderMat);
    }

    const uint32_t colours[] = {0xF2C14E, 0xF78154, 0x4D9DE0, 0xE15554, 0x3BB273, 0x7768AE,
                                0xF25F5C, 0x247BA0, 0x70C1B3, 0xFF9F1C, 0x9B5DE5};
    auto cube = Mesh::BevelledCube();
    std::vector<std::shared_ptr<Material>> materials;
    for (int i = 0; i < 18; ++i) {
        const int n = 2 << i;
        const std::string text = n < 10000 ? std::to_string(n) : std::to_string(n / 1024) + "k";
        auto m = std::make_shared<Material>();
        m->mainTexture = faces.Get(text, Color::FromHex(colours[i % 11]), {1, 1, 1, 1});
        materials.push_back(m);
    }
    for (int i = 0; i < 100; ++i) {
        GameObject& c = scene.CreateObject("cube");
        c.transform().SetPositionAndRotation(
            {float(i % 5) * 1.1f - 2.2f, 0.5f, 1.f + float(i / 5) * 0.7f},
            Quaternion::Euler(0, float(i * 7 % 20) - 10.f, 0));
        c.AddComponent<MeshRenderer>(cube, materials[static_cast<std::size_t>(i % 18)]);
    }
}

void BM_DrawBoardOf100Cubes(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowSettings ws;
    ws.hidden = true;
    ws.vsync = false;
    auto window = Window::Create(ws);
    if (!window) {
        state.SkipWithError("no GL context through the offscreen driver");
        return;
    }
    {
        Scene scene;
        NumberFaceTextures faces;
        BuildBoard(scene, faces);
        auto& renderer = scene.AddSystem<Renderer>(*window, static_cast<int>(state.range(0)));
        renderer.SetPresent(false);
        HeadlessDriver driver(scene);
        driver.RunFrames(3);  // uploads happen here
        for (auto _ : state) {
            driver.RunFrame();
            glFinish();
        }
        state.counters["samples"] = renderer.samples();
        state.counters["draw_calls"] = renderer.stats().drawCalls;
        state.counters["instances"] = renderer.stats().instances;
        state.counters["triangles"] = renderer.stats().triangles;
        if (const char* shot = std::getenv("RENDER_BENCH_SCREENSHOT"))
            renderer.SaveScreenshot(shot);
    }
}
// Single-sampled against the game's multisampled frames.
BENCHMARK(BM_DrawBoardOf100Cubes)
    ->Arg(0)
    ->Arg(Renderer::kDefaultSamples)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
