// The board floors: a pattern of the look's own, then the lane marks between the five columns
// of cubes and a light vignette that every floor shares, so the boards read as one game.
#include <algorithm>
#include <cmath>

#include "tools/shopart/Looks.h"

namespace shopart {

namespace {

constexpr float kUnits = 6.f;  // the floor's width in board units
// Also applied to lengths along v, so lines come out equally thick both ways as long as the
// picture's height matches 15.5 units at this scale.
constexpr float kPx = kFloorWidth / kUnits;

// Distance in pixels to the nearest line of a grid with this period, offset by `phase`.
float GridLine(float px, float period, float phase = 0) {
    // The distance comes back in the unit of the arguments; callers here pass board units and
    // multiply by kPx afterwards. For 1.0 with a period of 1.2, t is 0.833, the nearest line is
    // number 1, and the result is 0.2.
    const float t = (px - phase) / period;
    return std::abs(t - std::round(t)) * period;
}

// Voronoi edges: how far a point is from the border between its two nearest cells.
float CellEdge(float x, float y, float cell, int seed) {
    const int cx = static_cast<int>(std::floor(x / cell)),
              cy = static_cast<int>(std::floor(y / cell));
    float d1 = 1e9f, d2 = 1e9f;
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) {
            const int gx = cx + i, gy = cy + j;
            const float px = (gx + Hash(gx, gy, seed)) * cell,
                        py = (gy + Hash(gx, gy, seed + 5)) * cell;
            const float d = std::hypot(x - px, y - py);
            // When a nearer point turns up, the old nearest becomes the second; without that
            // hand-over d2 could miss the true neighbour.
            if (d < d1) {
                d2 = d1;
                d1 = d;
            } else if (d < d2) {
                d2 = d;
            }
        }
    // Zero on the border, where both points are equally far. It equals the true distance on the
    // line joining the two points and is smaller elsewhere, so drawn cracks vary in thickness.
    return (d2 - d1) * 0.5f;
}

// Adds what the floors have in common. laneAlpha is the lane's strength, and 0 leaves the marks
// out; vignette is the largest share of brightness taken away, so 0.12 leaves at least 0.88.
void Finish(Picture& p, Rgba lane, float laneAlpha, float vignette) {
    p.Each([&](int x, int y, float u, float v) {
        Rgba c = p.At(x, y);
        // Lane marks: soft lines between the columns, fading out at both ends.
        const float d = GridLine(u * kUnits, 1.2f) * kPx;
        const float fade = Smooth(0.0f, 0.08f, v) * Smooth(0.0f, 0.1f, 1 - v);
        c = Mix(c, lane, Clamp01(1.6f - d) * laneAlpha * fade);
        // The vignette: darker towards the walls and the far end.
        const float edge =
            std::pow(std::abs(u - 0.5f) * 2, 3.f) * 0.7f + std::pow(1 - v, 4.f) * 0.5f;
        // The walls add up to 0.7 and the far end, at v = 0, up to 0.5. A far corner sums to 1.2,
        // hence the clamp.
        c = Scale(c, 1 - vignette * Clamp01(edge));
        // The floor must end up opaque, whatever the mixing and scaling did to alpha.
        c.a = 1;
        p.At(x, y) = c;
    });
}

Picture Classic() {
    Picture p(kFloorWidth, kFloorHeight);
    p.Each([&](int x, int y, float u, float v) {
        const float tx = u * kUnits / 1.2f, ty = v * 15.5f / 1.2f;
        const int ix = static_cast<int>(std::floor(tx)), iy = static_cast<int>(std::floor(ty));
        // Square tiles of 1.2 units, each shifted in brightness by up to 1.5 percent through a
        // hash of its column and row. Their joints fall on the lane lines, and Finish() gets a
        // lane strength of 0.
        Rgba c = Scale(Hex(0xF6F2EA), 0.985f + 0.03f * Hash(ix, iy, 3));
        c = Mix(c, Hex(0xEDE6D8), Fbm(u * 14, v * 36, 3, 5) * 0.35f);
        const float gx = GridLine(u * kUnits, 1.2f) * kPx, gy = GridLine(v * 15.5f, 1.2f) * kPx;
        c = Mix(c, Hex(0xDCD3C2), Clamp01(1.8f - std::min(gx, gy)));
        p.At(x, y) = c;
    });
    Finish(p, Hex(0xC9BFAE), 0.0f, 0.12f);
    return p;
}

Picture Wood() {
    Picture p(kFloorWidth, kFloorHeight);
    const float plank = 0.75f;
    p.Each([&](int x, int y, float u, float v) {
        const float across = u * kUnits / plank;
        const int i = static_cast<int>(std::floor(across));
        // A hashed shift for the plank staggers the end joints, which come every 4 units, so they
        // don't line up across the floor.
        const float along = v * 15.5f + Hash(i, 0, 7) * 4;
        const int j = static_cast<int>(std::floor(along / 4));
        // The plank number moves both the place in the noise and its seed, so neighbouring planks
        // get different grain. The small factor on `along` stretches the grain lengthwise.
        const float grain = Fbm(across * 3 + i * 17, along * 0.35f, 4, 11 + i);
        const float rings = 0.5f + 0.5f * std::sin(grain * 24 + across * 6);
        Rgba c = Mix(Hex(0xD9A56A), Hex(0xB97A44), rings * 0.45f + Hash(i, j, 13) * 0.25f);
        // across counts planks, so its distance is multiplied by the plank width to get board
        // units; along is in board units already. Just then can the two be compared.
        const float seam = std::min(GridLine(across, 1.f) * plank, GridLine(along, 4.f)) * kPx;
        c = Mix(c, Hex(0x7A4A24), Clamp01(1.6f - seam) * 0.8f);
        p.At(x, y) = c;
    });
    Finish(p, Hex(0x8A5A30), 0.0f, 0.2f);
    return p;
}

Picture Ice() {
    Picture p(kFloorWidth, kFloorHeight);
    p.Each([&](int x, int y, float u, float v) {
        const float fx = static_cast<float>(x), fy = static_cast<float>(y);
        Rgba c = Mix(Hex(0xE6F6FF), Hex(0xBFE4FA), Fbm(u * 6, v * 15, 5, 21));
        // Two nets of cracks, a strong one with cells of 70 pixels and a faint one of 26. Both are
        // measured in pixels, so another picture size changes their scale on the board.
        c = Mix(c, Hex(0xFFFFFF), Clamp01(1.4f - CellEdge(fx, fy, 70, 23)) * 0.8f);
        c = Mix(c, Hex(0xFFFFFF), Clamp01(1.0f - CellEdge(fx, fy, 26, 25)) * 0.35f);
        p.At(x, y) = c;
    });
    Finish(p, Hex(0x8CCBF0), 0.5f, 0.15f);
    return p;
}

Picture Neon() {
    Picture p(kFloorWidth, kFloorHeight);
    p.Each([&](int x, int y, float u, float v) {
        Rgba c = Mix(Hex(0x24175A), Hex(0x150D38), Fbm(u * 4, v * 10, 3, 31) * 0.6f + v * 0.3f);
        const float gx = GridLine(u * kUnits, 1.2f) * kPx, gy = GridLine(v * 15.5f, 1.2f) * kPx;
        const float d = std::min(gx, gy);
        // A sharp line just over a pixel to either side, plus a weak halo that fades out after 9
        // pixels.
        c = Mix(c, Hex(0x5EF6FF), Clamp01(1.3f - d) * 0.9f + Clamp01(1 - d / 9) * 0.18f);
        p.At(x, y) = c;
    });
    Finish(p, Hex(0xFF3CAC), 0.0f, 0.25f);
    return p;
}

Picture Candy() {
    Picture p(kFloorWidth, kFloorHeight);
    const uint32_t sprinkles[] = {0xFF5FA2, 0x7EE8FA, 0xFFD84D, 0xA98BFF};
    p.Each([&](int x, int y, float u, float v) {
        const float stripe = std::sin((u * kUnits + v * 15.5f) * 3.14159f / 0.6f);
        // The narrow ramp around zero turns the sine into flat stripes with slightly soft edges.
        Rgba c = Mix(Hex(0xFFEAF4), Hex(0xFFCFE6), Smooth(-0.15f, 0.15f, stripe));
        // Sprinkles: short bars at hashed places and angles.
        const float cell = 30;
        const int cx = static_cast<int>(x / cell), cy = static_cast<int>(y / cell);
        // The bar's middle stays 6 to 24 pixels into its 30-pixel cell. Its reach is 4 + 2.2 = 6.2
        // pixels, so looking at the pixel's own cell is enough.
        const float px = (cx + 0.2f + 0.6f * Hash(cx, cy, 41)) * cell,
                    py = (cy + 0.2f + 0.6f * Hash(cx, cy, 43)) * cell;
        const float a = Hash(cx, cy, 47) * 3.14159f;
        const float dx = x - px, dy = y - py;
        const float along = dx * std::cos(a) + dy * std::sin(a),
                    side = -dx * std::sin(a) + dy * std::cos(a);
        // Distance to a bar with round ends: 4 pixels to either side along its axis, then a radius
        // of 2.2. Negative means inside.
        const float bar = std::hypot(std::max(std::abs(along) - 4.f, 0.f), side) - 2.2f;
        if (Hash(cx, cy, 49) < 0.55f)
            c = Mix(c, Hex(sprinkles[static_cast<int>(Hash(cx, cy, 53) * 3.99f)]),
                    Clamp01(0.5f - bar));
        p.At(x, y) = c;
    });
    Finish(p, Hex(0xFF8FC4), 0.55f, 0.12f);
    return p;
}

Picture Space() {
    Picture p(kFloorWidth, kFloorHeight);
    p.Each([&](int x, int y, float u, float v) {
        const float tx = u * kUnits / 1.5f, ty = v * 15.5f / 1.55f;
        const int ix = static_cast<int>(std::floor(tx)), iy = static_cast<int>(std::floor(ty));
        Rgba c = Scale(Mix(Hex(0x4A5072), Hex(0x3A3F5E), Fbm(u * 20, v * 50, 3, 61) * 0.5f),
                       0.94f + 0.1f * Hash(ix, iy, 63));
        // The pixel's place within its panel, in pixels; the panels are 1.5 by 1.55 units, four
        // across and ten along.
        const float fx = (tx - ix) * 1.5f * kPx, fy = (ty - iy) * 1.55f * kPx;
        const float seam = std::min({fx, fy, 1.5f * kPx - fx, 1.55f * kPx - fy});
        c = Mix(c, Hex(0x23263D), Clamp01(2.2f - seam));
        // A light bevel centred 3 pixels inside the dark seam.
        c = Mix(c, Hex(0x6B7299), Clamp01(2.2f - std::abs(seam - 3)) * 0.5f);
        // Rivets near the panel corners.
        const float r =
            std::min({std::hypot(fx - 8, fy - 8), std::hypot(1.5f * kPx - fx - 8, fy - 8),
                      std::hypot(fx - 8, 1.55f * kPx - fy - 8),
                      std::hypot(1.5f * kPx - fx - 8, 1.55f * kPx - fy - 8)});
        c = Mix(c, Hex(0x9AA2CC), Clamp01(3.2f - r));
        p.At(x, y) = c;
    });
    Finish(p, Hex(0x8C7BFF), 0.6f, 0.2f);
    return p;
}

Picture Desert() {
    Picture p(kFloorWidth, kFloorHeight);
    p.Each([&](int x, int y, float u, float v) {
        const float warp = Fbm(u * 3, v * 6, 4, 71) * 5;
        // 15.5 * 5 radians make about 12 ripples down the floor, bent by the noise in warp.
        const float ripple = 0.5f + 0.5f * std::sin(v * 15.5f * 5 + warp + u * 2);
        Rgba c =
            Mix(Hex(0xF0CF98), Hex(0xDDB074), ripple * 0.5f + Fbm(u * 40, v * 100, 2, 73) * 0.25f);
        p.At(x, y) = c;
    });
    Finish(p, Hex(0xB98550), 0.35f, 0.15f);
    return p;
}

Picture Ocean() {
    Picture p(kFloorWidth, kFloorHeight);
    p.Each([&](int x, int y, float u, float v) {
        const float a = std::sin(u * 31 + Fbm(u * 4, v * 9, 3, 81) * 7);
        const float b = std::sin(v * 70 + Fbm(u * 5 + 3, v * 11, 3, 83) * 7);
        // Bright where the two warped waves cancel, which gives a web of curves; the sixth power
        // keeps them thin, as a sum of 1 yields just 0.016.
        const float caustic = std::pow(Clamp01(1 - std::abs(a + b) * 0.5f), 6.f);
        Rgba c = Mix(Hex(0x3DBFD0), Hex(0x2C9FC0), Fbm(u * 3, v * 8, 4, 85));
        c = Mix(c, Hex(0xD8FBFF), caustic * 0.55f);
        p.At(x, y) = c;
    });
    Finish(p, Hex(0x1F7EA8), 0.45f, 0.18f);
    return p;
}

}  // namespace

// Names must match exactly, as in Background(); any other name gets the classic tiles.
Picture Floor(const Look& look) {
    if (look.name == "wood") return Wood();
    if (look.name == "ice") return Ice();
    if (look.name == "neon") return Neon();
    if (look.name == "candy") return Candy();
    if (look.name == "space") return Space();
    if (look.name == "desert") return Desert();
    if (look.name == "ocean") return Ocean();
    return Classic();
}

}  // namespace shopart
