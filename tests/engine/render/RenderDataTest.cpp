#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/Render.h"

namespace {

using namespace engine;

TEST(Meshes, BevelledCubeIsAUnitCubeWithOutwardNormalsAndUprightFaces) {
    auto cube = Mesh::BevelledCube(0.1f, 2);
    EXPECT_FLOAT_EQ(cube->boundsMin().x, -0.5f);
    EXPECT_FLOAT_EQ(cube->boundsMax().y, 0.5f);
    for (const Vertex& v : cube->vertices) {
        EXPECT_NEAR(v.normal.Magnitude(), 1.f, 1e-4f);
        EXPECT_GT(Vector3::Dot(v.normal, v.position), 0.f);
    }
    // Every triangle winds counter-clockwise seen from outside.
    for (std::size_t i = 0; i < cube->indices.size(); i += 3) {
        const Vector3 a = cube->vertices[cube->indices[i]].position;
        const Vector3 b = cube->vertices[cube->indices[i + 1]].position;
        const Vector3 c = cube->vertices[cube->indices[i + 2]].position;
        const Vector3 n = Vector3::Cross(b - a, c - a);
        if (n.SqrMagnitude() < 1e-12f) continue;
        // Left-handed world: Cross of a counter-clockwise (seen from outside) pair points in.
        EXPECT_LT(Vector3::Dot(n, a + b + c), 0.f) << i;
    }
    // The face towards the camera (-z) has the picture's top at +y and its left at -x.
    for (const Vertex& v : cube->vertices) {
        if (v.normal.z > -0.999f) continue;
        EXPECT_NEAR(v.uv.x, v.position.x + 0.5f, 0.11f);
        EXPECT_NEAR(v.uv.y, 0.5f - v.position.y, 0.11f);
    }
    auto box = Mesh::Box();
    EXPECT_EQ(box->vertices.size(), 24u);
    EXPECT_EQ(box->indices.size(), 36u);
    EXPECT_NE(box->id(), cube->id());
}

TEST(Textures, NumberFaceShowsTextOnTheBackgroundAndIsSharedPerNumber) {
    const Color bg = Color::FromHex(0x4D9DE0), fg{1, 1, 1, 1};
    NumberFaceTextures faces;
    auto eight = faces.Get("8", bg, fg);
    auto again = faces.Get("8", bg, fg);
    auto big = faces.Get("256k", bg, fg);
    EXPECT_EQ(eight, again);
    EXPECT_NE(eight, big);
    EXPECT_EQ(faces.count(), 2u);
    ASSERT_EQ(eight->width(), Texture::kFaceSize);
    const Color corner = eight->GetPixel(2, 2);
    EXPECT_NEAR(corner.b, bg.b, 0.01f);
    int textPixels = 0;
    for (const auto* tex : {eight.get(), big.get()}) {
        textPixels = 0;
        for (int y = 0; y < tex->height(); ++y)
            for (int x = 0; x < tex->width(); ++x)
                textPixels += tex->GetPixel(x, y).r > 0.95f;
        EXPECT_GT(textPixels, 300);
        // Long text is scaled down so it stays off the rounded edges.
        for (int y = 0; y < tex->height(); ++y) {
            EXPECT_LT(tex->GetPixel(8, y).r, 0.95f);
            EXPECT_LT(tex->GetPixel(tex->width() - 9, y).r, 0.95f);
        }
    }
}

// A painted-on-demand picture paints once: on first use, or earlier when idle frames ask;
// one dropped unpainted leaves the waiting list without being painted.
TEST(Textures, WaitingPicturesPaintOnceOnFirstUseOrWhenIdleFramesAsk) {
    Texture::PaintWaiting(SIZE_MAX);
    int runs[3] = {0, 0, 0};
    auto make = [&](int i) {
        return std::make_shared<Texture>(4, 4, [&runs, i](Texture& t) {
            ++runs[i];
            t.Fill(Color{1, 0, 0, 1});
        });
    };
    auto used = make(0), idle = make(1), dropped = make(2);
    EXPECT_EQ(Texture::PaintWaiting(0), 3u);
    EXPECT_EQ(used->GetPixel(1, 1).r, 1.f) << "read before any idle frame";
    EXPECT_EQ(Texture::PaintWaiting(0), 2u);
    dropped.reset();
    EXPECT_EQ(Texture::PaintWaiting(0), 1u);
    EXPECT_EQ(Texture::PaintWaiting(5), 0u);
    EXPECT_TRUE(idle->painted());
    idle->pixels();
    used->pixels();
    EXPECT_EQ(runs[0], 1);
    EXPECT_EQ(runs[1], 1);
    EXPECT_EQ(runs[2], 0);
}

// A repaintable picture (one decoded from a file) gives its pixels up once uploaded and paints
// them again, the same, when read; one written since keeps them. Idle frames leave it waiting.
TEST(Textures, RepaintablePicturesDropTheirPixelsAndPaintThemAgainWhenRead) {
    int runs = 0;
    auto picture = std::make_shared<Texture>(4, 4, [&runs](Texture& t) {
        ++runs;
        t.Fill(Color{0, 1, 0, 1});
    });
    picture->SetRepaintable();
    Texture::PaintWaiting(SIZE_MAX);
    EXPECT_FALSE(picture->painted()) << "idle frames do not decode it";
    EXPECT_FALSE(picture->ReleasePixels()) << "nothing to drop before it is painted";
    EXPECT_EQ(picture->GetPixel(2, 2).g, 1.f);
    const uint32_t version = picture->version();
    EXPECT_TRUE(picture->ReleasePixels());
    EXPECT_FALSE(picture->painted());
    EXPECT_FALSE(picture->pixels().empty());
    EXPECT_EQ(picture->GetPixel(3, 3).g, 1.f);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(picture->version(), version) << "painting again is no change to upload";

    picture->SetPixel(0, 0, Color{1, 0, 0, 1});
    picture->MarkChanged();
    EXPECT_FALSE(picture->ReleasePixels()) << "written since: the painter would lose it";
    EXPECT_EQ(picture->GetPixel(0, 0).r, 1.f);

    auto plain = std::make_shared<Texture>(2, 2, [](Texture& t) { t.Fill(Color{1, 1, 1, 1}); });
    plain->pixels();
    EXPECT_FALSE(plain->ReleasePixels()) << "a picture that cannot paint again keeps its pixels";
}

TEST(Textures, PicturesPaintedAheadComeOutAsPaintedInPlaceAndMayGoAtAnyTime) {
    // Each paints a pattern of its own through SetPixel, as the shape painters do.
    auto make = [](int seed, bool anyThread, std::thread::id* paintedOn = nullptr) {
        return std::make_shared<Texture>(
            64, 48,
            [seed, paintedOn](Texture& t) {
                if (paintedOn) *paintedOn = std::this_thread::get_id();
                for (int y = 0; y < t.height(); ++y)
                    for (int x = 0; x < t.width(); ++x)
                        t.SetPixel(x, y, Color{((x + seed) % 7) / 7.f, (y % 5) / 5.f, 0.5f, 1});
            },
            anyThread);
    };
    std::vector<std::shared_ptr<Texture>> ahead, inPlace;
    for (int i = 0; i < 24; ++i) {
        ahead.push_back(make(i, true));
        inPlace.push_back(make(i, true));
        ahead.back()->PaintAhead();
    }
    // Read newest first, so some are taken back from the queue and some waited for.
    for (int i = 23; i >= 0; --i) {
        EXPECT_EQ(ahead[i]->pixels(), inPlace[i]->pixels()) << i;
        EXPECT_EQ(ahead[i]->version(), inPlace[i]->version()) << "painting is not a change";
    }
    // Dropped while queued or being painted.
    for (int round = 0; round < 20; ++round) {
        auto gone = make(round, true);
        gone->PaintAhead();
    }
    // A painter that must stay on the main thread is not handed over.
    std::thread::id where;
    auto mainOnly = make(3, false, &where);
    mainOnly->PaintAhead();
    EXPECT_FALSE(mainOnly->painted());
    mainOnly->pixels();
    EXPECT_EQ(where, std::this_thread::get_id());
}

TEST(Png, EncodesRowsThatInflateBack) {
    std::vector<uint8_t> rgba(3 * 2 * 4);
    for (std::size_t i = 0; i < rgba.size(); ++i)
        rgba[i] = static_cast<uint8_t>(i * 10);
    const auto png = EncodePng(3, 2, rgba);
    ASSERT_GT(png.size(), 8u + 25u + 12u);
    EXPECT_EQ(png[1], 'P');
    EXPECT_EQ(png[16 + 3], 3);  // width, big-endian
    EXPECT_EQ(png[20 + 3], 2);  // height
    EXPECT_EQ(png[24], 8);
    EXPECT_EQ(png[25], 6);
    // IDAT follows IHDR (8 + 25 bytes in).
    const std::size_t at = 33;
    const uint32_t len =
        (uint32_t(png[at]) << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3];
    ASSERT_EQ(std::string(png.begin() + at + 4, png.begin() + at + 8), "IDAT");
    std::vector<uint8_t> raw(2 * (1 + 12));
    uLongf rawSize = raw.size();
    ASSERT_EQ(uncompress(raw.data(), &rawSize, png.data() + at + 8, len), Z_OK);
    ASSERT_EQ(rawSize, raw.size());
    EXPECT_EQ(raw[0], 0);
    EXPECT_EQ(raw[13], 0);
    EXPECT_TRUE(std::equal(rgba.begin(), rgba.begin() + 12, raw.begin() + 1));
    EXPECT_TRUE(std::equal(rgba.begin() + 12, rgba.end(), raw.begin() + 14));
    EXPECT_TRUE(EncodePng(0, 2, rgba).empty());
    EXPECT_TRUE(EncodePng(4, 2, rgba).empty());

    LogCapture log;
    EXPECT_FALSE(WritePng("/nonexistent-dir/shot.png", 3, 2, rgba));
    EXPECT_TRUE(log.Contains("cannot write screenshot"));
}

// Without a renderer (headless) every drawable component still lives its life.
TEST(Headless, DrawableComponentsNeedNoRenderer) {
    Scene scene;
    HeadlessDriver driver(scene);
    GameObject& cam = scene.CreateObject("camera");
    cam.AddComponent<Camera>();
    cam.AddComponent<SkyGradient>().SetGradient(Gradient({1, 0, 0, 1}, {0, 0, 1, 1}));
    scene.CreateObject("light").AddComponent<Light>();
    GameObject& cube = scene.CreateObject("cube");
    auto& r = cube.AddComponent<MeshRenderer>(Mesh::BevelledCube(), std::make_shared<Material>());
    cube.AddComponent<TrailRenderer>();
    cube.AddComponent<ParticleSystem>().emission.bursts = {{0, 5}};
    driver.RunFrames(10);
    EXPECT_EQ(Camera::main(), cam.GetComponent<Camera>());
    const Vector3 p = Camera::main()->WorldToScreenPoint({0, 0, 5}, {100, 200});
    EXPECT_FLOAT_EQ(p.x, 50.f);
    EXPECT_FLOAT_EQ(p.y, 100.f);
    EXPECT_FLOAT_EQ(p.z, 5.f);
    // A renderer's own material is a copy: editing it leaves the shared one alone.
    auto shared = r.sharedMaterial;
    r.material().color = {1, 0, 0, 1};
    EXPECT_EQ(shared->color, (Color{1, 1, 1, 1}));
    EXPECT_EQ(&r.material(), r.sharedMaterial.get());
    scene.Destroy(&cam);
    scene.Destroy(&cube);
    driver.RunFrames(2);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
// The labels on the faces: bold, tall digits that fill the face inside its bevel (long labels
// narrower and smaller), so a cube lying on its side still reads; a darker rim sets light text
// off the face and a lighter one dark text.
TEST(Textures, NumberFaceDigitsAreTallHeavyRimmedAndSizedToTheFace) {
    struct Ink {
        int width = 0, height = 0;
        float fill = 0;  // share of the ink's box in the text colour
    };
    auto measure = [](const Texture& tex, Color text) {
        int x0 = tex.width(), x1 = -1, y0 = tex.height(), y1 = -1, n = 0;
        for (int y = 0; y < tex.height(); ++y)
            for (int x = 0; x < tex.width(); ++x) {
                const Color c = tex.GetPixel(x, y);
                if (std::fabs(c.r - text.r) + std::fabs(c.g - text.g) + std::fabs(c.b - text.b) >
                    0.15f)
                    continue;
                ++n;
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y),
                y1 = std::max(y1, y);
            }
        Ink ink;
        if (x1 < 0) return ink;
        ink.width = x1 - x0 + 1;
        ink.height = y1 - y0 + 1;
        ink.fill = static_cast<float>(n) / static_cast<float>(ink.width * ink.height);
        return ink;
    };
    constexpr float kFace = Texture::kFaceSize;
    struct Case {
        const char* text;
        Color background, textColor;
    };
    const Color white{1, 1, 1, 1}, dark = Color::FromHex(0x262626);
    const Case cases[] = {
        {"2", Color::FromHex(0xF8E28C), dark},    {"8", Color::FromHex(0xCC4216), white},
        {"16", Color::FromHex(0xC41040), white},  {"128", Color::FromHex(0xFE9381), dark},
        {"8192", Color::FromHex(0x6DE4E1), dark}, {"256k", Color::FromHex(0x1C5B33), white}};
    NumberFaceTextures faces;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto tex = faces.Get(c.text, c.background, c.textColor);
        const Ink ink = measure(*tex, c.textColor);
        const std::size_t length = std::string_view(c.text).size();
        EXPECT_LE(ink.width, kFace * 0.8f) << "inside the bevel";
        EXPECT_GE(ink.height, kFace * (length <= 3 ? 0.48f : 0.33f));
        if (length == 1) {
            EXPECT_GE(ink.height, ink.width * 1.4f) << "taller than wide";
            EXPECT_GE(ink.fill, 0.55f) << "heavy strokes";
        }
        // The rim: pixels between the face's and the text's lightness the other way round.
        auto light = [](Color k) { return 0.2126f * k.r + 0.7152f * k.g + 0.0722f * k.b; };
        const float face = light(c.background);
        const bool lightText = light(c.textColor) > face;
        int rim = 0;
        for (int y = 0; y < tex->height(); ++y)
            for (int x = 0; x < tex->width(); ++x) {
                const float l = light(tex->GetPixel(x, y));
                rim += lightText ? l < face - 0.04f : l > face + 0.04f;
            }
        EXPECT_GT(rim, 200);
    }
}
