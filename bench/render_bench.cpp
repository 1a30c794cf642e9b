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
#include "engine/ui/Ui.h"

namespace {

using namespace engine;

// The shop's look: a picture on the floor and one behind the scene, as the game draws them.
void AddShopLook(Scene& scene, GameObject& floor) {
    // The picture has about the proportions of the floor's 6 by 15.5 scale (826 / 320 is 2.58).
    // The 64-pixel checks make five columns, and a last row cut to 58 pixels.
    auto floorPicture = std::make_shared<Texture>(320, 826);
    for (int y = 0; y < floorPicture->height(); ++y)
        for (int x = 0; x < floorPicture->width(); ++x)
            floorPicture->SetPixel(
                x, y, (x / 64 + y / 64) % 2 ? Color::FromHex(0xF6F2EA) : Color::FromHex(0xDCD3C2));
    floor.GetComponent<MeshRenderer>()->material().mainTexture = floorPicture;
    // White replaces the tint BuildBoard gave this material, so the picture keeps its own colours.
    floor.GetComponent<MeshRenderer>()->material().color = {1, 1, 1, 1};

    // The same size as the picture's sizeDelta below, so the background covers the whole canvas.
    UiSystem::For(scene).SetScreenSize({1080, 1920});
    GameObject& canvas = scene.CreateObject("background");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>().behindScene = true;
    GameObject& image = scene.CreateObject("picture", &canvas.transform());
    image.AddComponent<RectTransform>().sizeDelta = {1080, 1920};
    auto picture = std::make_shared<Texture>(720, 1280);
    for (int y = 0; y < picture->height(); ++y)
        for (int x = 0; x < picture->width(); ++x)
            picture->SetPixel(x, y,
                              Color::Lerp(Color::FromHex(0x7DB9F7), Color::FromHex(0xFDE9C9),
                                          static_cast<float>(y) / 1280.f));
    image.AddComponent<Image>().sprite = picture;
}

// The 100 cubes share one mesh and 18 materials, which leaves only 18 distinct mesh and material
// pairs among them. A mesh or material made per cube would change what the draw call count
// measures.
void BuildBoard(Scene& scene, NumberFaceTextures& faces, bool shopLook) {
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
    // Must follow the floor's AddComponent, because AddShopLook fetches its MeshRenderer and uses
    // it unchecked.
    if (shopLook) AddShopLook(scene, floor);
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
        // Runs from 2 to 262144. Up to 8192 the number is written out; from 16384 on it is divided
        // by 1024, giving "16k" to "256k". With 11 colours for 18 numbers, 4096 (i = 11) starts
        // again at the first colour.
        const int n = 2 << i;
        const std::string text = n < 10000 ? std::to_string(n) : std::to_string(n / 1024) + "k";
        auto m = std::make_shared<Material>();
        m->mainTexture = faces.Get(text, Color::FromHex(colours[i % 11]), {1, 1, 1, 1});
        materials.push_back(m);
    }
    for (int i = 0; i < 100; ++i) {
        GameObject& c = scene.CreateObject("cube");
        // Five columns from x = -2.2 to 2.2 and twenty rows from z = 1 to 14.3. The yaw steps
        // through whole degrees from -10 to 9 in a fixed pattern, so every run draws the same
        // board: cube 3 gets 21 % 20 - 10 = -9.
        c.transform().SetPositionAndRotation(
            {float(i % 5) * 1.1f - 2.2f, 0.5f, 1.f + float(i / 5) * 0.7f},
            Quaternion::Euler(0, float(i * 7 % 20) - 10.f, 0));
        c.AddComponent<MeshRenderer>(cube, materials[static_cast<std::size_t>(i % 18)]);
    }
}

// state.range(0): samples per pixel; state.range(1): 1 with the shop's floor and background
// pictures; state.range(2): 0 without the shadow pass.
void BM_DrawBoardOf100Cubes(benchmark::State& state) {
    // Must come before the window is created, since SDL picks its video driver when video starts.
    // The final 0 keeps a driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowSettings ws;
    ws.hidden = true;
    // Waiting for the display's refresh would otherwise be measured as frame time.
    ws.vsync = false;
    auto window = Window::Create(ws);
    if (!window) {
        state.SkipWithError("no GL context through the offscreen driver");
        return;
    }
    {
        // The inner block ends the scene before the window that its renderer was given.
        Scene scene;
        NumberFaceTextures faces;
        BuildBoard(scene, faces, state.range(1) != 0);
        auto& renderer = scene.AddSystem<Renderer>(*window, static_cast<int>(state.range(0)));
        renderer.SetPresent(false);
        renderer.SetQuality({static_cast<int>(state.range(0)), state.range(2) != 0});
        HeadlessDriver driver(scene);
        driver.RunFrames(3);  // uploads happen here
        for (auto _ : state) {
            driver.RunFrame();
            // GL may queue commands and return early; waiting here charges each frame's drawing to
            // its own iteration.
            glFinish();
        }
        state.counters["samples"] = renderer.samples();
        // Read once after the loop and reported as it stands, not divided by the iterations.
        state.counters["draw_calls"] = renderer.stats().drawCalls;
        state.counters["instances"] = renderer.stats().instances;
        state.counters["triangles"] = renderer.stats().triangles;
        // Outside the timed loop, so saving costs the result nothing. Every configuration writes
        // to the same path, so the last one run is what remains.
        if (const char* shot = std::getenv("RENDER_BENCH_SCREENSHOT"))
            renderer.SaveScreenshot(shot);
    }
}
// Every level the quality governor steps through (samples 4, 2, 0 with shadows, then without),
// and the game's multisampled frames with the shop's pictures.
BENCHMARK(BM_DrawBoardOf100Cubes)
    ->ArgNames({"samples", "shopLook", "shadows"})
    ->Args({Renderer::kDefaultSamples, 0, 1})
    ->Args({2, 0, 1})
    ->Args({0, 0, 1})
    ->Args({Renderer::kDefaultSamples, 0, 0})
    ->Args({0, 0, 0})
    ->Args({Renderer::kDefaultSamples, 1, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

// Supplies main, which reads the benchmark flags and runs the registered configurations that the
// filter selects.
BENCHMARK_MAIN();
