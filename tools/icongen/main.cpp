// icongen: draws the game's icon at the sizes desktops ask for and writes them as PNG files
// (twofold-<size>.png) into a folder; packaging/icons holds its output. Two rounded cube faces,
// the front one with a bold "2", in colours of the cube palette.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Render.h"
#include "engine/text/Text.h"

namespace {

using engine::Color;

struct Canvas {
    int size;
    std::vector<float> rgba;  // premultiplied
    explicit Canvas(int s) : size(s), rgba(static_cast<std::size_t>(s) * s * 4, 0.f) {}
    // Paints colour c over the pixel with coverage a.
    void Over(int x, int y, Color c, float a) {
        if (x < 0 || y < 0 || x >= size || y >= size || a <= 0) return;
        float* p = &rgba[(static_cast<std::size_t>(y) * size + x) * 4];
        a *= c.a;
        p[0] = c.r * a + p[0] * (1 - a);
        p[1] = c.g * a + p[1] * (1 - a);
        p[2] = c.b * a + p[2] * (1 - a);
        p[3] = a + p[3] * (1 - a);
    }
};

// Coverage of a rounded square (centre, half side, corner radius) at a pixel, 4 × 4 samples.
float RoundedSquare(float px, float py, float cx, float cy, float half, float radius) {
    int inside = 0;
    for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
            const float x = std::fabs(px + (sx + 0.5f) / 4 - cx) - (half - radius);
            const float y = std::fabs(py + (sy + 0.5f) / 4 - cy) - (half - radius);
            const float dx = std::max(x, 0.f), dy = std::max(y, 0.f);
            inside += dx * dx + dy * dy <= radius * radius;
        }
    return static_cast<float>(inside) / 16.f;
}

// One cube face: its colour, a lighter band at the top and a darker rim at the bottom, as the
// bevelled cubes look under the game's sun.
void Face(Canvas& c, float cx, float cy, float half, Color colour) {
    const float radius = half * 0.28f;
    const Color dark = Color::Lerp(colour, {0, 0, 0, 1}, 0.35f);
    const Color light = Color::Lerp(colour, {1, 1, 1, 1}, 0.3f);
    for (int y = 0; y < c.size; ++y)
        for (int x = 0; x < c.size; ++x) {
            const float px = static_cast<float>(x), py = static_cast<float>(y);
            // Shadow and the bottom rim first, then the face a little higher over them.
            c.Over(x, y, {0, 0, 0, 0.25f},
                   RoundedSquare(px, py, cx, cy + half * 0.16f, half, radius));
            c.Over(x, y, dark, RoundedSquare(px, py, cx, cy + half * 0.08f, half, radius));
            const float t = std::clamp((py - (cy - half)) / (2 * half), 0.f, 1.f);
            const Color body = Color::Lerp(light, colour, std::min(t * 2.5f, 1.f));
            c.Over(x, y, body, RoundedSquare(px, py, cx, cy, half, radius));
        }
}

// The label, fitted into the face and centred on it, with a dark rim.
void Label(Canvas& c, const char* text, float cx, float cy, float half) {
    engine::TextBitmap bm;
    const float target = half * 1.15f;  // ink height
    engine::RasterizeLabel(text, 100, {0.8f, 0.05f}, bm);
    if (bm.height <= 0) return;
    const float pixelSize = 100 * target / static_cast<float>(bm.height);
    const int rim = std::max(1, static_cast<int>(std::lround(half * 0.07f)));
    engine::RasterizeLabel(text, pixelSize, {0.8f, 0.05f}, bm, rim + 1);
    const int ox = static_cast<int>(std::lround(cx - bm.width * 0.5f));
    const int oy = static_cast<int>(std::lround(cy - bm.height * 0.5f));
    auto at = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= bm.width || y >= bm.height) return 0.f;
        return bm.alpha[static_cast<std::size_t>(y) * bm.width + x] / 255.f;
    };
    const Color rimColour{0.2f, 0.08f, 0.03f, 0.85f};
    for (int y = 0; y < bm.height; ++y)
        for (int x = 0; x < bm.width; ++x) {
            float around = 0;
            for (int dy = -rim; dy <= rim; ++dy)
                for (int dx = -rim; dx <= rim; ++dx)
                    if (dx * dx + dy * dy <= rim * rim)
                        around = std::max(around, at(x + dx, y + dy));
            c.Over(ox + x, oy + y, rimColour, around);
            c.Over(ox + x, oy + y, {1, 1, 1, 1}, at(x, y));
        }
}

bool Write(const Canvas& c, const std::string& path) {
    std::vector<uint8_t> out(c.rgba.size());
    for (std::size_t i = 0; i < c.rgba.size(); i += 4) {
        const float a = c.rgba[i + 3];
        for (int k = 0; k < 3; ++k)
            out[i + k] = static_cast<uint8_t>(
                std::lround(std::clamp(a > 0 ? c.rgba[i + k] / a : 0.f, 0.f, 1.f) * 255));
        out[i + 3] = static_cast<uint8_t>(std::lround(std::clamp(a, 0.f, 1.f) * 255));
    }
    return engine::WritePng(path, c.size, c.size, out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: icongen OUTDIR\n");
        return 2;
    }
    const Color back = Color::FromHex(0x09797C), front = Color::FromHex(0xCC4216);
    // 192 and 512 for the browser build's web app manifest.
    for (int size : {48, 64, 128, 192, 256, 512}) {
        Canvas c(size);
        const float s = static_cast<float>(size);
        Face(c, s * 0.62f, s * 0.36f, s * 0.26f, back);
        Face(c, s * 0.42f, s * 0.56f, s * 0.34f, front);
        Label(c, "2", s * 0.42f, s * 0.56f, s * 0.34f);
        const std::string path = std::string(argv[1]) + "/twofold-" + std::to_string(size) + ".png";
        if (!Write(c, path)) return 1;
        std::printf("%s\n", path.c_str());
    }
    return 0;
}
