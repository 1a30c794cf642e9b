#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace shopart {

// A colour with straight alpha, each channel 0 to 1.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};

Rgba Hex(uint32_t rgb, float alpha = 1);
Rgba Mix(Rgba a, Rgba b, float t);
Rgba Scale(Rgba c, float k);  // the colour channels times k, alpha kept
float Clamp01(float v);
float Smooth(float e0, float e1, float x);

// A picture in floats, top row first; painted by the looks, then written as an 8-bit PNG.
class Picture {
public:
    Picture(int width, int height, Rgba fill = {0, 0, 0, 0});
    int width() const { return _w; }
    int height() const { return _h; }
    Rgba& At(int x, int y) { return _px[static_cast<std::size_t>(y) * _w + x]; }
    const Rgba& At(int x, int y) const { return _px[static_cast<std::size_t>(y) * _w + x]; }
    // Bilinear, clamped at the edges; u and v from 0 to 1.
    Rgba Sample(float u, float v) const;
    // Straight-alpha "over" of `c` with coverage `cover` at one pixel.
    void Blend(int x, int y, Rgba c, float cover = 1);
    // Calls paint(x, y, u, v) for every pixel; u, v at the pixel's centre, 0 to 1.
    template <class F>
    void Each(F&& paint) {
        for (int y = 0; y < _h; ++y)
            for (int x = 0; x < _w; ++x)
                paint(x, y, (x + 0.5f) / static_cast<float>(_w),
                      (y + 0.5f) / static_cast<float>(_h));
    }
    // A smaller or larger copy (box-filtered when smaller).
    Picture Resized(int width, int height) const;
    // The part with the given aspect (width / height), the rest cut away: centred across,
    // and from the top (0) to the bottom (1) of what is left along.
    Picture Cropped(float aspect, float anchorY = 0.5f) const;
    // Draws `other` over this one with its top-left corner at (x, y).
    void Paste(const Picture& other, int x, int y);

    // An RGBA PNG (opaque pictures as RGB): fixed filters and compression, so the same
    // picture always gives the same bytes.
    std::vector<uint8_t> EncodePng() const;

private:
    int _w, _h;
    std::vector<Rgba> _px;
};

// Noise that depends only on its arguments: hashed lattice values blended smoothly.
float Hash(int x, int y, int seed);
float ValueNoise(float x, float y, int seed);
// Octaves of value noise, 0 to 1.
float Fbm(float x, float y, int octaves, int seed);

// Distances for shapes, negative inside (in pixels or any unit the caller uses).
float RoundBox(float px, float py, float cx, float cy, float hx, float hy, float r);
float Circle(float px, float py, float cx, float cy, float r);

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace shopart
