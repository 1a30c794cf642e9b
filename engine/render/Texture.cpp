#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/text/Text.h"

namespace engine {

namespace {
uint64_t g_nextTextureId = 1;

uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}
}  // namespace

Texture::Texture(int width, int height)
    : _width(std::max(width, 1)),
      _height(std::max(height, 1)),
      _pixels(static_cast<std::size_t>(_width) * _height * 4, 0),
      _id(g_nextTextureId++) {}

void Texture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    uint8_t* p = _pixels.data() + (static_cast<std::size_t>(y) * _width + x) * 4;
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return {0, 0, 0, 0};
    const uint8_t* p = _pixels.data() + (static_cast<std::size_t>(y) * _width + x) * 4;
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

void Texture::Fill(Color c) {
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x)
            SetPixel(x, y, c);
}

std::shared_ptr<Texture> MakeTextTexture(std::string_view text, float pixelSize, Color color) {
    TextBitmap bm;
    RasterizeText(text, pixelSize, bm, 2);
    auto tex = std::make_shared<Texture>(bm.width, bm.height);
    for (int y = 0; y < bm.height; ++y)
        for (int x = 0; x < bm.width; ++x) {
            const float a = bm.alpha[static_cast<std::size_t>(y) * bm.width + x] / 255.f;
            tex->SetPixel(x, y, {color.r, color.g, color.b, color.a * a});
        }
    return tex;
}

std::shared_ptr<Texture> MakeNumberFaceTexture(std::string_view text, Color background,
                                               Color textColor) {
    constexpr int kSize = Texture::kFaceSize;
    // The text fills at most 70% of the face so the rounded edges never cut it.
    constexpr float kMaxExtent = kSize * 0.7f;
    float pixelSize = kSize * 0.5f;
    const TextSize size = MeasureText(text, pixelSize);
    if (size.width > kMaxExtent) pixelSize *= kMaxExtent / size.width;
    TextBitmap bm;
    RasterizeText(text, pixelSize, bm, 0);

    auto tex = std::make_shared<Texture>(kSize, kSize);
    tex->Fill(background);
    const int ox = (kSize - bm.width) / 2;
    const int oy = (kSize - bm.height) / 2;
    for (int y = 0; y < bm.height; ++y)
        for (int x = 0; x < bm.width; ++x) {
            const float a = bm.alpha[static_cast<std::size_t>(y) * bm.width + x] / 255.f;
            if (a <= 0) continue;
            tex->SetPixel(ox + x, oy + y, Color::Lerp(background, textColor, a));
        }
    return tex;
}

std::shared_ptr<Texture> NumberFaceTextures::Get(std::string_view text, Color background,
                                                 Color textColor) {
    char key[96];
    std::snprintf(key, sizeof key, "%.3f,%.3f,%.3f,%.3f|%.3f,%.3f,%.3f,%.3f|", background.r,
                  background.g, background.b, background.a, textColor.r, textColor.g, textColor.b,
                  textColor.a);
    std::string k = key;
    k.append(text);
    auto it = _textures.find(k);
    if (it != _textures.end()) return it->second;
    auto tex = MakeNumberFaceTexture(text, background, textColor);
    _textures.emplace(std::move(k), tex);
    return tex;
}

}  // namespace engine
