#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/core/Core.h"
#include "engine/platform/Window.h"
#include "engine/render/Render.h"
#include "engine/ui/Ui.h"
#include "tests/support/OffscreenWindow.h"
#include "tests/support/TestDirectory.h"

namespace {

using namespace engine;

constexpr int kW = 96, kH = 160;

// A hidden window through SDL's offscreen driver (EGL, no display) and a renderer on it, once
// with desktop OpenGL 3.3 core and once with OpenGL ES 3.0, so the shaders are checked as phones
// run them.
struct Offscreen : ::testing::TestWithParam<GlProfile> {
    std::unique_ptr<Window> window;
    std::unique_ptr<Scene> scene;
    Renderer* renderer = nullptr;

    void SetUp() override {
        SetRequiredGlProfile(GetParam());
        window = engine::test::OpenOffscreenWindow(kW, kH);
        SetRequiredGlProfile(GlProfile::None);
        if (!window) GTEST_SKIP() << "no such GL context through the offscreen driver";
        ASSERT_EQ(window->profile(), GetParam());
        scene = std::make_unique<Scene>();
        renderer = &scene->AddSystem<Renderer>(*window);
        ASSERT_TRUE(renderer->ok());
        renderer->SetPresent(false);
    }
    void TearDown() override {
        scene.reset();  // the renderer frees its GL objects while the context lives
        window.reset();
    }

    GameObject& AddCamera() {
        GameObject& cam = scene->CreateObject("camera");
        cam.transform().SetPositionAndRotation({0, 3, -6}, Quaternion::Euler(20, 0, 0));
        cam.AddComponent<Camera>().fieldOfView = 50;
        return cam;
    }
    GameObject& AddLight() {
        GameObject& light = scene->CreateObject("light");
        light.transform().SetRotation(Quaternion::Euler(40, 90, 0));  // down and towards +x
        light.AddComponent<Light>().shadowStrength = 0.8f;
        return light;
    }
    GameObject& AddFloor() {
        GameObject& floor = scene->CreateObject("floor");
        floor.transform().SetLocalScale({8, 1, 16});
        auto mat = std::make_shared<Material>();
        mat->color = {0.9f, 0.9f, 0.9f, 1};
        floor.AddComponent<MeshRenderer>(Mesh::Plane(), mat);
        return floor;
    }

    std::vector<uint8_t> pixels;
    void Draw() {
        renderer->Render(*scene);
        int w = 0, h = 0;
        ASSERT_TRUE(renderer->ReadPixels(pixels, w, h));
        ASSERT_EQ(w, kW);
        ASSERT_EQ(h, kH);
    }
    // The pixel under a world point (screen rows run top-down in the read-back).
    const uint8_t* At(Vector3 world) {
        const Vector3 s = Camera::main()->WorldToScreenPoint(world, {float(kW), float(kH)});
        const int x = std::clamp(static_cast<int>(s.x), 0, kW - 1);
        const int y = std::clamp(kH - 1 - static_cast<int>(s.y), 0, kH - 1);
        return pixels.data() + (static_cast<std::size_t>(y) * kW + x) * 4;
    }
    static int Luma(const uint8_t* p) { return (p[0] * 3 + p[1] * 6 + p[2]) / 10; }
};

TEST_P(Offscreen, SkyLitFloorShadowAndNumberedCube) {
    GameObject& cam = AddCamera();
    Gradient sky;
    sky.SetKeys({{{1, 1, 0, 1}, 0}, {{0, 0, 1, 1}, 1}});
    cam.AddComponent<SkyGradient>().SetGradient(sky);
    AddLight();
    AddFloor();
    GameObject& cube = scene->CreateObject("cube");
    cube.transform().SetPosition({0, 0.5f, 0});
    auto mat = std::make_shared<Material>();
    NumberFaceTextures faces;
    mat->mainTexture = faces.Get("8", {0.9f, 0.1f, 0.1f, 1}, {1, 1, 1, 1});
    cube.AddComponent<MeshRenderer>(Mesh::BevelledCube(), mat);
    ASSERT_NO_FATAL_FAILURE(Draw());

    // The top row shows the top of the gradient: blue.
    const uint8_t* top = pixels.data() + static_cast<std::size_t>(kW / 2) * 4;
    EXPECT_LE(top[0], 12);
    EXPECT_LE(top[1], 12);
    EXPECT_GE(top[2], 240);
    // The cube's face: red background, lit.
    const uint8_t* face = At({0.3f, 0.25f, -0.5f});
    EXPECT_GT(face[0], 90);
    EXPECT_LT(face[1], face[0] / 2);
    // The floor: grey, and darker in the cube's shadow (towards +x) than in the open.
    const uint8_t* lit = At({-1.6f, 0, 0});
    const uint8_t* shade = At({1.0f, 0, 0});
    EXPECT_NEAR(lit[0], lit[1], 6);
    EXPECT_NEAR(lit[1], lit[2], 6);
    EXPECT_GT(Luma(lit), 120);
    EXPECT_LT(Luma(shade), Luma(lit) * 8 / 10);
    EXPECT_GT(Luma(shade), 20);
}

// A cube above the top of the screen casts no shadow onto the floor the camera sees; once it is
// in view, it does.
TEST_P(Offscreen, OnlyWhatTheCameraSeesCastsShadows) {
    AddCamera();
    GameObject& light = scene->CreateObject("light");
    light.transform().SetRotation(Quaternion::Euler(90, 0, 0));  // straight down
    light.AddComponent<Light>().shadowStrength = 0.8f;
    AddFloor();
    GameObject& cube = scene->CreateObject("cube");
    cube.AddComponent<MeshRenderer>(Mesh::BevelledCube(), std::make_shared<Material>());
    const Vector3 floorBelow{0, 0, 2}, open{-2, 0, 2};

    cube.transform().SetPosition({0, 12, 2});  // far above the view
    ASSERT_NO_FATAL_FAILURE(Draw());
    ASSERT_GT(Camera::main()->WorldToScreenPoint({0, 11.5f, 2}, {float(kW), float(kH)}).y,
              float(kH) * 1.2f)
        << "the cube is out of view";
    EXPECT_NEAR(Luma(At(floorBelow)), Luma(At(open)), 6);

    cube.transform().SetPosition({0, 2.2f, 2});  // in view, the floor below seen under it
    ASSERT_NO_FATAL_FAILURE(Draw());
    EXPECT_LT(Luma(At({0.3f, 0, 2})), Luma(At(open)) * 8 / 10);
}

TEST_P(Offscreen, SolidBackgroundAndLevelSky) {
    GameObject& cam = AddCamera();
    cam.GetComponent<Camera>()->clearFlags = CameraClear::SolidColor;
    cam.GetComponent<Camera>()->backgroundColor = {0, 1, 0, 1};
    ASSERT_NO_FATAL_FAILURE(Draw());
    EXPECT_EQ(pixels[1], 255);
    EXPECT_EQ(pixels[0], 0);

    auto sky = std::make_shared<SkyMaterial>();
    sky->top = {1, 0, 0, 1};
    sky->bottom = {0, 0, 1, 1};
    RenderSettings::SetSkybox(sky);
    cam.GetComponent<Camera>()->clearFlags = CameraClear::Skybox;
    ASSERT_NO_FATAL_FAILURE(Draw());
    const uint8_t* bottom = pixels.data() + (static_cast<std::size_t>(kH - 1) * kW) * 4;
    EXPECT_GE(pixels[0], 240);
    EXPECT_GE(bottom[2], 240);
    EXPECT_LE(bottom[0], 12);
    RenderSettings::SetSkybox(nullptr);
}

// Frames are multisampled, so a tilted box's outline blends into the background: an unlit
// white box on black leaves grey pixels along its edges. A renderer asked for no samples
// (as on a driver that offers none) draws the same box with hard edges only.
TEST_P(Offscreen, TiltedEdgesAreSmoothedByMultisampling) {
    auto count = [](const std::vector<uint8_t>& rgba, int& inside, int& edge) {
        inside = edge = 0;
        for (std::size_t i = 0; i < rgba.size(); i += 4) {
            const int l = Luma(&rgba[i]);
            inside += l >= 250;
            edge += l > 20 && l < 235;
        }
    };
    auto build = [](Scene& s) {
        GameObject& cam = s.CreateObject("camera");
        cam.transform().SetPositionAndRotation({0, 3, -6}, Quaternion::Euler(20, 0, 0));
        auto& c = cam.AddComponent<Camera>();
        c.clearFlags = CameraClear::SolidColor;
        c.backgroundColor = {0, 0, 0, 1};
        GameObject& box = s.CreateObject("box");
        box.transform().SetPositionAndRotation({0, 1, 0}, Quaternion::Euler(20, 35, 25));
        auto mat = std::make_shared<Material>();
        mat->lit = false;
        box.AddComponent<MeshRenderer>(Mesh::Box(), mat);
    };
    build(*scene);
    ASSERT_NO_FATAL_FAILURE(Draw());
    EXPECT_EQ(renderer->samples(), Renderer::kDefaultSamples);
    int inside = 0, edge = 0;
    count(pixels, inside, edge);
    EXPECT_GT(inside, 500);
    EXPECT_GT(edge, 40) << "edge pixels take in-between values";

    const test::TestDirectory temp("msaa");
    ASSERT_TRUE(renderer->SaveScreenshot(temp.File("shot.png")));

    scene.reset();
    Scene plain;
    auto& hard = plain.AddSystem<Renderer>(*window, 0);
    build(plain);
    hard.Render(plain);
    int w = 0, h = 0;
    ASSERT_TRUE(hard.ReadPixels(pixels, w, h));
    EXPECT_EQ(hard.samples(), 0);
    count(pixels, inside, edge);
    EXPECT_GT(inside, 500);
    EXPECT_LT(edge, 5);
}

// A board of 100 cubes with 18 different numbers costs a handful of calls.
TEST_P(Offscreen, HundredCubesDrawInAFewCalls) {
    AddCamera();
    AddLight();
    AddFloor();
    auto mesh = Mesh::BevelledCube();
    NumberFaceTextures faces;
    std::vector<std::shared_ptr<Material>> materials;
    for (int i = 0; i < 18; ++i) {
        auto m = std::make_shared<Material>();
        m->mainTexture = faces.Get(std::to_string(2 << i), {0.2f, 0.4f, 0.9f, 1}, {1, 1, 1, 1});
        materials.push_back(m);
    }
    for (int i = 0; i < 100; ++i) {
        GameObject& c = scene->CreateObject("cube");
        // NOLINTNEXTLINE(bugprone-integer-division): rows of five
        c.transform().SetPosition({float(i % 5) - 2.f, 0.5f, float(i / 5) * 0.8f});
        c.AddComponent<MeshRenderer>(mesh, materials[static_cast<std::size_t>(i % 18)]);
    }
    ASSERT_NO_FATAL_FAILURE(Draw());
    EXPECT_EQ(renderer->stats().instances, 101);
    EXPECT_LE(renderer->stats().drawCalls, 6);
    EXPECT_GE(renderer->stats().drawCalls, 4);  // shadow and main pass of both meshes
}

TEST_P(Offscreen, ParticlesTrailsAndTextDrawAndScreenshotIsSaved) {
    AddCamera();
    GameObject& fx = scene->CreateObject("fx");
    auto& ps = fx.AddComponent<ParticleSystem>();
    ps.main.startColor = ps.main.startColor2 = {1, 0, 1, 1};
    ps.main.startSizeMin = ps.main.startSizeMax = 0.6f;
    ps.main.startSpeedMin = ps.main.startSpeedMax = 0;
    ps.shape.radius = 0;
    ps.emission.bursts = {{0, 3}};
    GameObject& decals = scene->CreateObject("decals");
    auto& dps = decals.AddComponent<ParticleSystem>();
    dps.main.playOnAwake = false;
    dps.renderMode = ParticleRenderMode::Oriented;
    Particle d;
    d.position = {1.5f, 0.01f, 0};
    d.rotation3D = {90, 0, 0};  // lying on the floor
    d.startSize = 1;
    d.startColor = {0, 1, 1, 1};
    dps.SetParticles(&d, 1);
    GameObject& cube = scene->CreateObject("cube");
    auto& trail = cube.AddComponent<TrailRenderer>();
    trail.startColor = trail.endColor = {1, 1, 0, 1};
    HeadlessDriver driver(*scene);
    for (int i = 0; i < 6; ++i) {
        cube.transform().SetPosition({-1.5f, 0.5f, float(i) * 0.2f});
        driver.RunFrame();
    }
    renderer->DrawRect({0, 0}, {20, 10}, {1, 0, 0, 1});
    const Vector2 box = renderer->DrawText("128", {30, 2}, 14, {1, 1, 1, 1});
    EXPECT_GT(box.x, 10.f);
    ASSERT_NO_FATAL_FAILURE(Draw());
    // Sky (cleared), particles, decals, trail, overlay rect, overlay text.
    EXPECT_EQ(renderer->stats().drawCalls, 5);
    const uint8_t* spark = At({0, 0, 0});
    EXPECT_GT(spark[0], 200);
    EXPECT_LT(spark[1], 60);
    const uint8_t* decal = At({1.5f, 0, 0});
    EXPECT_GT(decal[2], 200);
    EXPECT_LT(decal[0], 60);
    EXPECT_EQ(pixels[0], 255);  // the overlay rect, top-left
    EXPECT_EQ(pixels[1], 0);

    const test::TestDirectory temp("render");
    const std::string path = temp.File("render_shot.png");
    renderer->RequestScreenshot(path);
    driver.RunFrame();
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> png((std::istreambuf_iterator<char>(in)), {});
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(png[1], 'P');
    EXPECT_EQ((png[18] << 8) | png[19], kW);
    EXPECT_EQ((png[22] << 8) | png[23], kH);
}

// Overlay clips cut rects, pictures (with their texture coordinates) and glyphs; a pushed clip
// stays within the one around it.
TEST_P(Offscreen, OverlayClipsNestAndCutPicturesAndText) {
    auto picture = std::make_shared<Texture>(8, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            picture->SetPixel(x, y, x < 4 ? Color{1, 0, 0, 1} : Color{0, 1, 0, 1});
    auto px = [&](int x, int y) {
        return pixels.data() + (static_cast<std::size_t>(y) * kW + x) * 4;
    };
    auto inkIn = [&](int x0, int x1, int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += Luma(px(x, y)) > 40;
        return n;
    };
    auto text = [&] { renderer->DrawText("8888", {4, 40}, 28, {1, 1, 1, 1}); };

    // Unclipped, the text spans both sides of the clip drawn below.
    text();
    ASSERT_NO_FATAL_FAILURE(Draw());
    ASSERT_GT(inkIn(0, 20, 30, 80), 0);
    ASSERT_GT(inkIn(50, kW, 30, 80), 0);

    renderer->PushClip({20, 0}, {60, 160});  // x 20 to 80
    renderer->PushClip({0, 10}, {50, 100});  // with the outer: x 20 to 50, y 10 to 110
    renderer->DrawRect({0, 10}, {40, 20}, {1, 1, 1, 1}, picture);
    text();
    renderer->PopClip();
    renderer->DrawRect({0, 120}, {96, 20}, {0, 0, 1, 1});
    renderer->PopClip();
    renderer->DrawRect({0, 150}, {10, 10}, {1, 1, 0, 1});
    {
        LogCapture log;
        renderer->PopClip();
        EXPECT_TRUE(log.Contains("PopClip")) << "one pop too many is reported and ignored";
    }
    ASSERT_NO_FATAL_FAILURE(Draw());

    // The picture keeps its right half only: its left (red) half lies outside the clip.
    EXPECT_EQ(inkIn(0, 20, 0, 32), 0);
    for (int x : {24, 30, 38}) {
        SCOPED_TRACE(x);
        EXPECT_GT(px(x, 20)[1], 200);
        EXPECT_LT(px(x, 20)[0], 60);
    }
    EXPECT_EQ(inkIn(20, kW, 0, 10), 0) << "above the inner clip";
    EXPECT_EQ(inkIn(0, 20, 30, 80), 0) << "text left of the outer clip";
    EXPECT_EQ(inkIn(50, kW, 30, 80), 0) << "text right of the inner clip";
    EXPECT_GT(inkIn(20, 50, 30, 80), 0) << "text inside both";
    // After one pop the outer clip alone applies, after both nothing does.
    EXPECT_LT(px(10, 130)[2], 60);
    EXPECT_GT(px(60, 130)[2], 200);
    EXPECT_LT(px(85, 130)[2], 60);
    EXPECT_GT(px(5, 155)[0], 200);

    // Clips end with their frame.
    renderer->PushClip({0, 0}, {1, 1});
    ASSERT_NO_FATAL_FAILURE(Draw());
    renderer->DrawRect({0, 150}, {10, 10}, {1, 1, 0, 1});
    ASSERT_NO_FATAL_FAILURE(Draw());
    EXPECT_GT(px(5, 155)[0], 200);
}

// A canvas behind the scene draws over the sky and under every mesh; a canvas of the usual
// kind draws over the meshes, whatever the orders say.
TEST_P(Offscreen, CanvasesBehindTheSceneDrawBetweenTheSkyAndTheMeshes) {
    GameObject& cam = AddCamera();
    cam.AddComponent<SkyGradient>().SetGradient(Gradient({0, 0, 1, 1}, {0, 0, 1, 1}));
    GameObject& cube = scene->CreateObject("cube");
    cube.transform().SetPosition({0, 0.5f, 0});
    auto mat = std::make_shared<Material>();
    mat->color = {0, 1, 0, 1};
    mat->lit = false;
    cube.AddComponent<MeshRenderer>(Mesh::Box(), mat);

    UiSystem& ui = UiSystem::For(*scene);
    ui.SetScreenSize({float(kW), float(kH)});
    auto canvas = [&](const char* name, int order, bool behind, Color color, Vector2 size) {
        GameObject& go = scene->CreateObject(name);
        go.AddComponent<RectTransform>();
        Canvas& c = go.AddComponent<Canvas>();
        c.sortingOrder = order;
        c.behindScene = behind;
        GameObject& child = scene->CreateObject(std::string(name) + "Image", &go.transform());
        child.AddComponent<RectTransform>().sizeDelta = size;
        child.AddComponent<Image>().color = color;
    };
    canvas("picture", 50, true, {1, 0, 0, 1}, {4000, 4000});  // covers the screen
    canvas("badge", -50, false, {1, 1, 1, 1}, {40, 40});      // a square in the middle
    ui.OnEndOfFrame(*scene);
    ASSERT_NO_FATAL_FAILURE(Draw());

    const uint8_t* corner = pixels.data();
    EXPECT_GE(corner[0], 240) << "the picture hides the sky";
    EXPECT_LE(corner[2], 12);
    const uint8_t* face = At({0.35f, 0.5f, -0.5f});
    EXPECT_GE(face[1], 240) << "the cube stands in front of the picture";
    EXPECT_LE(face[0], 12);
    const uint8_t* middle = pixels.data() + (static_cast<std::size_t>(kH / 2) * kW + kW / 2) * 4;
    EXPECT_GE(middle[0], 240) << "the usual canvas lies over the cube";
    EXPECT_GE(middle[1], 240);
    EXPECT_GE(middle[2], 240);
}

INSTANTIATE_TEST_SUITE_P(Profiles, Offscreen, ::testing::Values(GlProfile::Core33, GlProfile::Es30),
                         [](const ::testing::TestParamInfo<GlProfile>& info) {
                             return info.param == GlProfile::Core33 ? "Core33" : "Es30";
                         });

}  // namespace
