/*
 * Paints the interface's pictures at run time. A shape is a function that gives a point's signed
 * distance to its outline in pixels, negative inside, with y down; Paint turns that distance into
 * antialiased coverage and layers shadow, lip and fill. Draw, Band and Glow look a key up in one
 * shared cache and, on a miss, create a texture with a painter that runs later. The key alone
 * decides a hit, so it must stand for one size, shape and style.
 */
#include "game/ui/UiArt.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/render/Render.h"

namespace game::UiArt {

using engine::Color;
using engine::Vector2;

namespace {

// An S-shaped ramp from 0 at edge0 to 1 at edge1; the edges must differ, as their gap is the
// divisor.
float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

// Coverage of a pixel whose centre lies d pixels outside the edge.
float Cover(float d) {
    // The edge is a ramp one pixel wide: -0.5 gives 1, 0 gives 0.5 and 0.5 gives 0.
    return std::clamp(0.5f - d, 0.f, 1.f);
}

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// Straight-alpha "over".
void Over(Color& dst, Color src) {
    const float a = src.a + dst.a * (1 - src.a);
    if (a <= 0) {
        dst = {0, 0, 0, 0};
        return;
    }
    // The lower colour counts only as far as src lets it through. With both alphas 0.5, a is 0.75
    // and k is 0.25, so src weighs two thirds.
    const float k = dst.a * (1 - src.a);
    dst = {(src.r * src.a + dst.r * k) / a, (src.g * src.a + dst.g * k) / a,
           (src.b * src.a + dst.b * k) / a, a};
}

bool g_enabled = true;

std::unordered_map<std::string, Picture>& Cache() {
    static std::unordered_map<std::string, Picture> cache;
    return cache;
}

}  // namespace

void SetEnabled(bool enabled) {
    g_enabled = enabled;
}
bool Enabled() {
    return g_enabled;
}

Color Hex(uint32_t rgb, float alpha) {
    return {((rgb >> 16) & 0xFF) / 255.f, ((rgb >> 8) & 0xFF) / 255.f, (rgb & 0xFF) / 255.f, alpha};
}

// ---------------------------------------------------------------------------------------------
// Shapes

float RoundBox(Vector2 p, Vector2 c, Vector2 half, float r) {
    // Both values are measured from the box shrunk by r, whose corners are the centres of the
    // rounding. With half {50, 50} and r 10, a point 60 right of the centre gives qx 20 and qy
    // -40, so the result is 20 + 0 - 10 = 10 outside.
    const float qx = std::abs(p.x - c.x) - half.x + r;
    const float qy = std::abs(p.y - c.y) - half.y + r;
    const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
}

float Circle(Vector2 p, Vector2 c, float r) {
    return (p - c).Magnitude() - r;
}

float Capsule(Vector2 p, Vector2 a, Vector2 b, float r) {
    const Vector2 pa = p - a, ba = b - a;
    // Picks the nearest point of the segment, clamped to its ends; a and b must differ.
    const float h = std::clamp(Vector2::Dot(pa, ba) / Vector2::Dot(ba, ba), 0.f, 1.f);
    return (pa - ba * h).Magnitude() - r;
}

float Ring(Vector2 p, Vector2 c, float r, float thickness) {
    return std::abs((p - c).Magnitude() - r) - thickness * 0.5f;
}

float Heart(Vector2 p, Vector2 c, float size) {
    // Two circles and the triangle below them; y down, the point at the bottom.
    const float r = size * 0.3f;
    const float lobes = std::min(Circle(p, {c.x - r * 0.95f, c.y - r * 0.55f}, r),
                                 Circle(p, {c.x + r * 0.95f, c.y - r * 0.55f}, r));
    const float tip = Triangle(p, {c.x - r * 1.86f, c.y - r * 0.25f},
                               {c.x + r * 1.86f, c.y - r * 0.25f}, {c.x, c.y + size * 0.5f});
    return std::min(lobes, tip + r * 0.08f);
}

float Star(Vector2 p, Vector2 c, float outer, float inner, int points) {
    const Vector2 d = p - c;
    const float angle = std::atan2(d.x, -d.y);
    const float sector = 2 * engine::Mathf::PI / static_cast<float>(points);
    const float a = std::fmod(std::fmod(angle, sector) + sector, sector) - sector * 0.5f;
    // The radius of the star's outline at this angle, between a tip and a notch.
    const float t = std::abs(a) / (sector * 0.5f);
    const float edge = outer + (inner - outer) * t;
    return (d.Magnitude() - edge) * 0.7f;
}

float Gear(Vector2 p, Vector2 c, float r, int teeth) {
    const Vector2 d = p - c;
    const float angle = std::atan2(d.y, d.x);
    const float wave = std::cos(angle * static_cast<float>(teeth));
    // Teeth rise by up to 0.22 r from a body of 0.8 r: for r 100 the rim runs between 80 and 102,
    // and the max below cuts out a hole of radius 32.
    const float tooth = Smooth(-0.25f, 0.25f, wave) * r * 0.22f;
    const float body = d.Magnitude() - (r * 0.8f + tooth);
    const float hole = r * 0.32f - d.Magnitude();
    return std::max(body, hole);
}

float Triangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    // Gives the vector from the nearest point of a side, so the three squared lengths can be
    // compared and only one square root is taken.
    auto edge = [](Vector2 p0, Vector2 e0, Vector2 e1) {
        const Vector2 e = e1 - e0, w = p0 - e0;
        const float h = std::clamp(Vector2::Dot(w, e) / Vector2::Dot(e, e), 0.f, 1.f);
        return w - e * h;
    };
    const Vector2 da = edge(p, a, b), db = edge(p, b, c), dc = edge(p, c, a);
    const float d =
        std::sqrt(std::min({Vector2::Dot(da, da), Vector2::Dot(db, db), Vector2::Dot(dc, dc)}));
    auto side = [](Vector2 p0, Vector2 e0, Vector2 e1) {
        return (e1.x - e0.x) * (p0.y - e0.y) - (e1.y - e0.y) * (p0.x - e0.x);
    };
    const float s0 = side(p, a, b), s1 = side(p, b, c), s2 = side(p, c, a);
    // Accepts either sign, so the corners may come in either winding order.
    const bool inside = (s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0);
    return inside ? -d : d;
}

// ---------------------------------------------------------------------------------------------
// Painting

namespace {

void Paint(engine::Texture& texture, Vector2 size, float margin, const Shape& shape,
           const Style& s) {
    const int w = texture.width(), h = texture.height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The pixel's centre in the shape's own coordinates, whose origin lies margin pixels
            // in from the texture's corner.
            const Vector2 p{x + 0.5f - margin, y + 0.5f - margin};
            Color out{0, 0, 0, 0};
            const float d = shape(p);
            const float cover = Cover(d);
            Color fill{0, 0, 0, 0};
            if (cover > 0) {
                const float v = std::clamp(p.y / std::max(size.y, 1.f), 0.f, 1.f);
                fill = Mix(s.top, s.bottom, v);
                if (s.gloss > 0 && v < 0.5f) {
                    // A light band over the upper half that fades out towards the middle.
                    const float band = Cover(d + std::min(size.x, size.y) * 0.08f) * (1 - v * 2);
                    fill = Mix(fill, {1, 1, 1, fill.a}, s.gloss * band);
                }
                // Deeper than the outline width Cover gives 1 and the fill stays; nearer the edge
                // it gives 0 and the outline shows. With width 5, d -8 is fill and d -2 is
                // outline.
                if (s.outlineWidth > 0) fill = Mix(s.outline, fill, Cover(d + s.outlineWidth));
                fill.a *= cover;
            }
            // An opaque pixel of the shape hides the shadow and the lip under it.
            if (fill.a >= 1) {
                texture.SetPixel(x, y, fill);
                continue;
            }
            if (s.shadowBlur > 0) {
                // Sampling higher up moves the shadow down by its offset. Layers are laid from
                // back to front, so shadow, lip and fill must keep this order.
                const float ds = shape({p.x, p.y - s.shadowOffset});
                const float a = s.shadowAlpha * (1 - Smooth(-s.shadowBlur, s.shadowBlur, ds));
                if (a > 0) Over(out, {0.05f, 0.04f, 0.16f, a});
            }
            if (s.lip > 0) {
                const float dl = shape({p.x, p.y - s.lip});
                if (const float a = Cover(dl); a > 0)
                    Over(out, {s.lipColor.r, s.lipColor.g, s.lipColor.b, s.lipColor.a * a});
            }
            if (cover > 0) Over(out, fill);
            if (out.a > 0) texture.SetPixel(x, y, out);
        }
}

}  // namespace

Picture Draw(const std::string& key, Vector2 size, const Shape& shape, const Style& s) {
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    // Room around the shape for the shadow or the lip, whichever needs more, plus 2 pixels. Blur
    // 6, offset 4 and no lip give 12, so a disc of 104 gets a texture of 128.
    const float margin = std::ceil(std::max(s.shadowBlur + std::abs(s.shadowOffset), s.lip) + 2);
    // Nothing is cached while painting is off, so a later call can still make the picture; the
    // caller gets the margin either way.
    if (!Enabled()) return {nullptr, margin};
    const int w = static_cast<int>(std::ceil(size.x + 2 * margin));
    const int h = static_cast<int>(std::ceil(size.y + 2 * margin));
    // Most pictures belong to windows that are not up yet: each is painted when first drawn.
    auto texture = std::make_shared<engine::Texture>(
        w, h, [size, margin, shape, s](engine::Texture& t) { Paint(t, size, margin, shape, s); },
        true);
    // The painter above owns copies of its inputs, as it can run after this call has returned.
    Picture picture{texture, margin};
    cache.emplace(key, picture);
    return picture;
}

Picture Band(const std::string& key, Vector2 size, const Style& s) {
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    if (!Enabled()) return {};
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    auto texture = std::make_shared<engine::Texture>(
        w, h,
        [s](engine::Texture& t) {
            for (int y = 0; y < t.height(); ++y) {
                const float v = (y + 0.5f) / static_cast<float>(t.height());
                Color c = Mix(s.top, s.bottom, v);
                if (s.gloss > 0 && v < 0.45f) c = Mix(c, {1, 1, 1, c.a}, s.gloss * (1 - v / 0.45f));
                for (int x = 0; x < t.width(); ++x)
                    t.SetPixel(x, y, c);
            }
        },
        true);
    Picture picture{texture, 0};
    cache.emplace(key, picture);
    return picture;
}

Picture RoundedPanel(const std::string& key, Vector2 size, float radius, const Style& s) {
    // Shape coordinates start at the box's corner, so half is also its centre.
    const Vector2 half = size * 0.5f;
    return Draw(
        key, size, [half, radius](Vector2 p) { return RoundBox(p, half, half, radius); }, s);
}

Picture Disc(const std::string& key, float diameter, const Style& s) {
    const float r = diameter * 0.5f;
    return Draw(
        key, {diameter, diameter},
        [r](Vector2 p) {
            return Circle(p, {r, r}, r);
        },
        s);
}

Picture Glow(float size) {
    const float r = size * 0.5f;
    // The glow is its own shadow: wide, soft and light.
    const std::string key = "glow" + std::to_string(static_cast<int>(size));
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    if (!Enabled()) return {};
    auto texture = std::make_shared<engine::Texture>(
        static_cast<int>(size), static_cast<int>(size),
        [r](engine::Texture& t) {
            for (int y = 0; y < t.height(); ++y)
                for (int x = 0; x < t.width(); ++x) {
                    const float d = Vector2{x + 0.5f - r, y + 0.5f - r}.Magnitude() / r;
                    // Falls to 0 at the radius, so the picture needs no margin; halfway out the
                    // final alpha is about 0.33 * 0.85 = 0.28.
                    const float a = std::pow(std::clamp(1 - d, 0.f, 1.f), 1.6f);
                    t.SetPixel(x, y, {1, 0.93f, 0.6f, a * 0.85f});
                }
        },
        true);
    Picture picture{texture, 0};
    cache.emplace(key, picture);
    return picture;
}

Picture TimerRing(float size, float thickness) {
    const float r = size * 0.5f;
    Style s;
    return Draw(
        "ring" + std::to_string(static_cast<int>(size)) + "_" +
            std::to_string(static_cast<int>(thickness)),
        {size, size},
        [r, thickness](Vector2 p) {
            // The centre line lies half the thickness inside, so the outer rim just reaches the
            // picture's edge: size 100 and thickness 10 fill the radii 40 to 50.
            return Ring(p, {r, r}, r - thickness * 0.5f, thickness);
        },
        s);
}

}  // namespace game::UiArt
