// The pictures behind the board. The camera looks down the board, so the top quarter of the
// screen and the lower corners show: each scene keeps its sky and landmark up there and a
// quiet pattern below.
#include <algorithm>
#include <cmath>

#include "tools/shopart/Looks.h"

namespace shopart {

namespace {

// Paints a full background picture for a look, pixel by pixel, from gradients, noise and simple
// shapes. Background() picks a scene by the look's name, and the scene function runs one lambda
// over the picture that builds a pixel's colour in layers. Layers go from back to front, so a
// later Mix or assignment covers what came before and the order of the steps matters. u and v are
// used as fractions of the width and height, with v growing downwards; shapes that must keep a
// size in pixels work from x and y or scale u and v back up. The scenes share no state beyond the
// constants and the two helpers Vertical and Scatter.
constexpr float kPi = 3.14159265f;

// A vertical gradient through colour keys. The list must hold at least one key and be sorted by
// position, since the first key at or beyond v ends the search. Outside the keys the end colours
// continue flat: with a last key at 0.28, v = 0.5 gets that key's colour.
Rgba Vertical(float v, std::initializer_list<std::pair<float, uint32_t>> keys) {
    const auto* prev = keys.begin();
    if (v <= prev->first) return Hex(prev->second);
    for (const auto* k = keys.begin() + 1; k != keys.end(); ++k) {
        if (v <= k->first)
            return Mix(Hex(prev->second), Hex(k->second), Smooth(prev->first, k->first, v));
        prev = k;
    }
    return Hex(prev->second);
}

// Dots scattered on a grid of cells, one per cell at a hashed place: stars, snow, bubbles.
float Scatter(float x, float y, float cell, float radius, int seed, float* shade = nullptr) {
    // The result is a signed distance to the nearest dot's rim, negative inside, in the same unit
    // as x, y and cell. A dot may sit anywhere in its cell, so the eight neighbours are searched
    // too; the radius has to stay well below the cell size or dots from further cells would be cut
    // off.
    const int cx = static_cast<int>(std::floor(x / cell)),
              cy = static_cast<int>(std::floor(y / cell));
    float best = 1e9f;
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) {
            const int gx = cx + i, gy = cy + j;
            const float px = (gx + Hash(gx, gy, seed)) * cell,
                        py = (gy + Hash(gx, gy, seed + 7)) * cell;
            // Radii vary from 0.4 to 1 times the given one for hashes from 0 to 1. The different
            // seed offsets keep place, size and shade from following one another.
            const float r = radius * (0.4f + 0.6f * Hash(gx, gy, seed + 13));
            const float d = std::hypot(x - px, y - py) - r;
            if (d < best) {
                best = d;
                // The shade belongs to the dot that is nearest so far, so it has to be rewritten
                // whenever best changes.
                if (shade) *shade = Hash(gx, gy, seed + 29);
            }
        }
    return best;
}

Picture Classic() {
    Picture p(kBackgroundWidth, kBackgroundHeight);
    p.Each([&](int x, int y, float u, float v) {
        Rgba c =
            Vertical(v, {{0.f, 0x7DB9F7}, {0.3f, 0xB9DDFB}, {0.62f, 0xFDE9C9}, {1.f, 0xF9D3A5}});
        // Soft clouds drifting across the sky.
        const float n = Fbm(u * 4.f, v * 9.f, 5, 11);
        // Noise below 0.55 leaves clear sky and above 0.7 gives full cloud. The second factor
        // thins the clouds from v = 0.22 and removes them by 0.4, which keeps the lower part
        // quiet.
        const float cloud = Smooth(0.55f, 0.7f, n) * (1 - Smooth(0.22f, 0.4f, v));
        c = Mix(c, Hex(0xFFFFFF), cloud * 0.85f);
        // A warm sheen across the lower part.
        c = Mix(c, Hex(0xFFF4E0),
                0.25f * Smooth(0.5f, 0.9f, v) * (0.5f + 0.5f * std::sin(u * 6 + v * 3)));
        p.At(x, y) = c;
    });
    return p;
}

Picture Forest() {
    Picture p(kBackgroundWidth, kBackgroundHeight);
    p.Each([&](int x, int y, float u, float v) {
        Rgba c = Vertical(v, {{0.f, 0xFF9A5C}, {0.18f, 0xFFD39A}, {0.3f, 0xFFE9C2}});
        // Rows of pines, each row darker and nearer.
        const struct {
            float base, height, width;
            uint32_t colour;
            int seed;
        } rows[] = {{0.27f, 0.09f, 0.05f, 0x8DB87A, 3},
                    {0.33f, 0.11f, 0.06f, 0x5E9460, 5},
                    {0.41f, 0.14f, 0.075f, 0x3D7347, 9},
                    {0.52f, 0.17f, 0.09f, 0x2A5536, 15}};
        // Rows are painted far to near, so a nearer row hides the feet of the one behind it;
        // sorting the table otherwise would break the depth.
        for (const auto& r : rows) {
            const float cell = r.width;
            const int i = static_cast<int>(std::floor(u / cell));
            // A tree's middle moves up to 0.3 of a cell and its foot reaches 0.55 of a cell to the
            // side. That is 0.85 from the cell's middle, well inside the next cell, so one
            // neighbour on both sides is enough.
            for (int k = i - 1; k <= i + 1; ++k) {
                const float cx = (k + 0.5f + (Hash(k, 0, r.seed) - 0.5f) * 0.6f) * cell;
                const float h = r.height * (0.7f + 0.5f * Hash(k, 1, r.seed));
                const float top = r.base - h;
                // A row fills a strip 0.2 deep below its base, which must reach past the next
                // row's base: the first covers 0.27 to 0.47 and the second starts at 0.33.
                if (v < top || v > r.base + 0.2f) continue;
                // The tree is a triangle: no width at its top, 0.55 of a cell to either side at
                // the base. Below the base the whole width is filled, so the trees stand on solid
                // ground.
                const float half = (v - top) / h * cell * 0.55f;
                if (std::abs(u - cx) < half || v > r.base) c = Hex(r.colour);
            }
        }
        // The meadow replaces the last row's strip from its base at 0.52 down. Its darker colour
        // is that row's own, which softens the join.
        if (v > 0.52f) {
            const float grass = Fbm(u * 30, v * 60, 3, 21);
            c = Mix(Hex(0x2A5536), Hex(0x3F7A45), grass * 0.8f + 0.2f * Smooth(0.5f, 1.f, v));
        }
        p.At(x, y) = c;
    });
    return p;
}

Picture Ice() {
    Picture p(kBackgroundWidth, kBackgroundHeight);
    p.Each([&](int x, int y, float u, float v) {
        Rgba c =
            Vertical(v, {{0.f, 0x9ED8FF}, {0.25f, 0xE3F5FF}, {0.6f, 0x8CC8F0}, {1.f, 0x4F97D6}});
        // Two ranges of snowy peaks, lit from the left.
        const float far = 0.19f + 0.05f * (Fbm(u * 3, 0.5f, 4, 31) - 0.5f) * 2 -
                          0.06f * std::abs(std::sin(u * kPi * 2.5f));
        // Both ridges are heights that depend on u alone, as the noise is read along one fixed
        // row. A smaller v is higher up, so subtracting the sine's absolute value raises peaks.
        // The near range is tested second and covers the far one.
        const float nearRidge = 0.29f + 0.05f * (Fbm(u * 4 + 9, 0.5f, 4, 37) - 0.5f) * 2 -
                                0.07f * std::abs(std::sin(u * kPi * 1.7f + 1));
        if (v > far) {
            const float shade = 0.5f + 0.5f * std::sin(u * kPi * 5 + 0.8f);
            c = Mix(Hex(0x8FBDE3), Hex(0xD4EBFA), shade * Smooth(0, 0.02f, v - far));
        }
        if (v > nearRidge) {
            const float facet =
                0.5f + 0.5f * std::sin(u * kPi * 3.4f + 1 + Fbm(u * 8, v * 8, 3, 41));
            // The light and dark facets fade towards one flat blue over the 0.4 below the ridge,
            // up to 70 percent, so the lower screen stays calm.
            c = Mix(Mix(Hex(0x9CCBEE), Hex(0xFFFFFF), facet), Hex(0xA9D3F2),
                    Smooth(0, 0.4f, v - nearRidge) * 0.7f);
        }
        // Falling snow.
        const float d = Scatter(u * kBackgroundWidth, v * kBackgroundHeight, 46, 4.5f, 43);
        // The distance is in pixels, so this ramp blends the flake's edge over one pixel: full at
        // 0.5 inside, nothing at 0.5 outside.
        c = Mix(c, Hex(0xFFFFFF), Clamp01(0.5f - d) * 0.9f);
        p.At(x, y) = c;
    });
    return p;
}

Picture Neon() {
    Picture p(kBackgroundWidth, kBackgroundHeight);
    constexpr float kHorizon = 0.3f;
    p.Each([&](int x, int y, float u, float v) {
        Rgba c = Vertical(v, {{0.f, 0x12062E}, {0.2f, 0x3A0F63}, {kHorizon, 0x9B2C8E}});
        // Stars above, a striped sun on the horizon.
        float twinkle = 0;
        const float s =
            Scatter(u * kBackgroundWidth, v * kBackgroundHeight, 40, 1.8f, 51, &twinkle);
        if (v < kHorizon)
            c = Mix(c, Hex(0xFFFFFF),
                    Clamp01(0.6f - s) * (0.4f + 0.6f * twinkle) * (1 - v / kHorizon));
        // Scaling u by 9 and v by 16 keeps the sun round on a 9:16 picture. Its centre lies at v =
        // 3.8 / 16 = 0.2375 and its lower edge near 0.356, below the horizon; the floor painted
        // afterwards cuts it off there.
        const float sun = Circle(u * 9, v * 16, 4.5f, kHorizon * 16 - 1.0f, 1.9f);
        // Gaps start 0.07 above the horizon and repeat every 4 / 160 = 0.025 of the height. They
        // widen downwards, from 1.5 of 4 parts at the first to 3.6 of 4 at the horizon.
        const bool stripe =
            v > kHorizon - 0.07f && std::fmod(v * 160, 4.f) < 1.5f + (v - kHorizon + 0.07f) * 30;
        if (sun < 0 && !stripe)
            c = Vertical((v - 0.13f) / 0.17f, {{0.f, 0xFFE66D}, {1.f, 0xFF4FA3}});
        c = Mix(c, Hex(0xFF6FD8), Clamp01(0.4f - std::abs(sun) * 0.2f) * 0.4f);
        if (v >= kHorizon) {
            // The floor of a glowing grid running to the horizon.
            const float depth = (v - kHorizon) / (1 - kHorizon);
            c = Mix(Hex(0x1A0638), Hex(0x0B0420), depth);
            // Perspective: z is 20 at the horizon and about 0.95 at the bottom edge. The 0.05
            // keeps the division finite where depth is zero.
            const float z = 1 / (depth + 0.05f);
            const float gx = (u - 0.5f) * z * 2, gz = z * 0.8f;
            const float lx = std::abs(gx - std::round(gx)), lz = std::abs(gz - std::round(gz));
            // The line width grows with z just as gx does, so the upright lines keep a half width
            // of 0.03 / 2 = 0.015 of the picture at any depth. Close to the horizon w exceeds half
            // a grid step and the lines melt into a glow.
            const float w = 0.03f * z;
            const float line = std::max(Clamp01(1 - lx / w), Clamp01(1 - lz / (w * 1.5f)));
            c = Mix(c, Hex(0xFF3CAC), line * 0.85f);
            c = Mix(c, Hex(0x5EF6FF), Clamp01(1 - lx / (w * 0.35f)) * 0.5f);
        }
        p.At(x, y) = c;
    });
    return p;
}

Picture Candy() {
    Picture p(kBackgroundWidth, kBackgroundHeight);
    const uint32_t sprinkles[] = {0xFFFFFF, 0xFFE66D, 0x7EE8FA, 0xB58CFF, 0x8CF0A6};
    p.Each([&](int x, int y, float u, float v) {
        Rgba c = Vertical(v, {{0.f, 0xFFB3DA}, {0.5f, 0xFFCCE6}, {1.f, 0xFF93C9}});
        // Soft diagonal swirls and polka dots.
        const float band = 0.5f + 0.5f * std::sin((u * 3 + v * 5) * kPi + std::sin(v * 9) * 0.8f);
        c = Mix(c, Hex(0xFFE3F1), band * 0.35f);
        const float fx = x / 64.f, fy = y / 64.f;
        // Odd rows of dots shift by half a cell, which sets the polka dots in a staggered pattern.
        const float ox = std::fmod(std::floor(fy), 2.f) * 0.5f;
        const float dx = fx + ox - std::floor(fx + ox) - 0.5f, dy = fy - std::floor(fy) - 0.5f;
        c = Mix(c, Hex(0xFFFFFF), Clamp01((0.16f - std::hypot(dx, dy)) * 40) * 0.45f);
        float shade = 0;
        const float d = Scatter(static_cast<float>(x), static_cast<float>(y), 58, 5.5f, 61, &shade);
        // Multiplying by 4.99 rather than 5 keeps the index at 4 even for a shade of exactly 1;
        // the factor must follow the number of sprinkle colours.
        c = Mix(c, Hex(sprinkles[static_cast<int>(shade * 4.99f)]), Clamp01(0.5f - d));
        p.At(x, y) = c;
    });
    return p;
}

Picture Space() {
    Picture p(kBackgroundWidth, kBackgroundHeight);
    p.Each([&](int x, int y, float u, float v) {
        Rgba c = Vertical(v, {{0.f, 0x070B22}, {0.5f, 0x141A45}, {1.f, 0x0B0F2C}});
        const float n = Fbm(u * 3 + 4, v * 5, 6, 71);
        c = Mix(c, Hex(0x7B3FC4), Smooth(0.5f, 0.8f, n) * 0.55f);
        c = Mix(c, Hex(0x2BB3C0), Smooth(0.6f, 0.85f, Fbm(u * 4, v * 6 + 3, 5, 73)) * 0.35f);
        float bright = 0;
        const float s =
            Scatter(static_cast<float>(x), static_cast<float>(y), 34, 1.6f, 79, &bright);
        c = Mix(c, Hex(0xFFFFFF), Clamp01(0.7f - s) * (0.35f + 0.65f * bright));
        // A ringed planet high on the right.
        const float px = u * kBackgroundWidth - 520, py = v * kBackgroundHeight - 180;
        // Stretching py by 3.2 turns a circle of radius 135 into a flat ellipse about 42 pixels
        // high on either side of the centre. The ring is 18 wide, measured before that squeeze.
        const float ring = std::abs(std::hypot(px, py * 3.2f) - 135) - 9;
        const float planet = std::hypot(px, py) - 78;
        const bool front = py > 0;
        if (ring < 0 && !front && planet < 0) {
        } else if (planet < 0) {
            // Light comes from the upper left: full where px + py is -64 or less, gone from 96 on.
            const float lit = Clamp01(0.6f - (px + py) / 160);
            c = Mix(Hex(0xB5562E), Hex(0xFFB36B), lit);
            c = Mix(c, Hex(0xE88A4A), 0.3f * (0.5f + 0.5f * std::sin(py * 0.12f)));
        }
        // Over the planet's disc the ring is painted just in its lower half, which makes it pass
        // in front. This has to follow the planet's own colours.
        if (ring < 0 && (front || planet >= 0)) c = Mix(c, Hex(0xF6D9A8), Clamp01(-ring) * 0.85f);
        p.At(x, y) = c;
    });
    return p;
}

Picture Desert() {
    Picture p(kBackgroundWidth, kBackgroundHeight);
    p.Each([&](int x, int y, float u, float v) {
        Rgba c = Vertical(v, {{0.f, 0xFF7E5F}, {0.15f, 0xFFB17A}, {0.28f, 0xFFE2A8}});
        const float sun =
            std::hypot((u - 0.32f) * kBackgroundWidth, (v - 0.16f) * kBackgroundHeight) - 95;
        c = Mix(c, Hex(0xFFF3C4), Clamp01(-sun));
        // A faint halo fades out 160 pixels from the sun's rim. The comparison counts as 0 or 1
        // and keeps the halo off the disc itself.
        c = Mix(c, Hex(0xFFF3C4), Clamp01(1 - sun / 160) * 0.25f * (sun > 0));
        // Dunes, lighter far away.
        const struct {
            float base, amp, freq;
            uint32_t top, bottom;
        } dunes[] = {{0.27f, 0.025f, 2.3f, 0xF7C58A, 0xEBAF6E},
                     {0.34f, 0.035f, 1.6f, 0xEDA866, 0xDA8F4E},
                     {0.45f, 0.05f, 1.2f, 0xDF9250, 0xC4743A},
                     {0.62f, 0.06f, 0.9f, 0xCF7F40, 0xA85A2A}};
        // A dune fills everything below its crest, so the far-to-near order of the table lets
        // nearer ones cover the rest.
        for (const auto& d : dunes) {
            const float crest = d.base + d.amp * std::sin(u * kPi * 2 * d.freq + d.freq * 3);
            if (v > crest) {
                const float lee = 0.5f + 0.5f * std::sin(u * kPi * 2 * d.freq + d.freq * 3 + 1.2f);
                c = Mix(Hex(d.top), Hex(d.bottom), Clamp01((v - crest) * 6) * 0.6f + lee * 0.3f);
                // Fine wind ripples brighten the sand by up to 6 percent; the noise inside the
                // sine bends them so they don't run as straight bands.
                c = Mix(c, Scale(c, 1.06f),
                        0.5f + 0.5f * std::sin(v * 400 + u * 30 + Fbm(u * 6, v * 20, 3, 81) * 6));
            }
        }
        p.At(x, y) = c;
    });
    return p;
}

Picture Ocean() {
    Picture p(kBackgroundWidth, kBackgroundHeight);
    p.Each([&](int x, int y, float u, float v) {
        Rgba c =
            Vertical(v, {{0.f, 0x7FE7F2}, {0.3f, 0x2FB5D3}, {0.7f, 0x0F6AA8}, {1.f, 0x0A3F7E}});
        // Shafts of light from the surface.
        const float ray = 0.5f + 0.5f * std::sin((u + v * 0.35f) * 22 + std::sin(u * 7) * 2);
        // The sixth power narrows the soft sine into thin shafts: 0.5 becomes about 0.016. They
        // are gone by v = 0.7.
        c = Mix(c, Hex(0xDFFBFF), std::pow(ray, 6.f) * 0.3f * (1 - Smooth(0.f, 0.7f, v)));
        // The wavy surface glow at the very top, and rising bubbles.
        c = Mix(c, Hex(0xE9FDFF), Clamp01(1 - (v - 0.02f * std::sin(u * 18)) / 0.05f) * 0.7f);
        const float b = Scatter(static_cast<float>(x), static_cast<float>(y), 70, 9, 91);
        // The bright outline sits 2.5 pixels inside the bubble's edge and reaches 1.2 to either
        // side; the inside gets a slight tint of at most 8 percent.
        const float rim = Clamp01(1.2f - std::abs(b + 2.5f));
        c = Mix(c, Hex(0xFFFFFF), rim * 0.55f + Clamp01(-b - 2.5f) * 0.08f);
        // Sea grass along the bottom.
        const float stalk = std::sin(u * 60 + std::sin(v * 12 + u * 20) * 1.5f);
        // The threshold sinks from 0.85 at v = 0.8 to 0.55 at the bottom, so the blades are thin
        // at the tips and broad at the foot.
        if (v > 0.8f && stalk > 0.85f - (v - 0.8f) * 1.5f) c = Mix(c, Hex(0x1E8E6E), 0.75f);
        p.At(x, y) = c;
    });
    return p;
}

}  // namespace

// Matches the look's name exactly; a name not listed here falls back to Classic without an error.
// "wood" gets the forest scene. The same names select the floor in Floor(), so a new look needs a
// branch in both.
Picture Background(const Look& look) {
    if (look.name == "wood") return Forest();
    if (look.name == "ice") return Ice();
    if (look.name == "neon") return Neon();
    if (look.name == "candy") return Candy();
    if (look.name == "space") return Space();
    if (look.name == "desert") return Desert();
    if (look.name == "ocean") return Ocean();
    return Classic();
}

}  // namespace shopart
