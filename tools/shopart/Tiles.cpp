/*
 * Composes the shop's tiles from finished backgrounds and floors. DrawBoard is shared by the board
 * and set tiles: it projects the flat floor picture into perspective over whatever has been
 * painted before. Set tiles in turn are the input of PackTile, which shrinks them into framed
 * cards. Each tile is painted back to front and has its corners rounded last, since later blending
 * would fill the cleared corners again.
 */
#include "tools/shopart/Tiles.h"

#include <algorithm>
#include <cmath>

namespace shopart {

namespace {

constexpr float kCorner = 30;

// The box is the whole picture, so a pixel on a straight edge has d = -0.5 and keeps its full
// alpha; only the corner arcs fade. The radius is in pixels of the picture passed in.
void RoundCorners(Picture& p, float radius) {
    const float hx = p.width() * 0.5f, hy = p.height() * 0.5f;
    p.Each([&](int x, int y, float, float) {
        const float d = RoundBox(x + 0.5f, y + 0.5f, hx, hy, hx, hy, radius);
        p.At(x, y).a *= Clamp01(0.5f - d);
    });
}

// The board in perspective inside the box (x0, y0, w, h): the floor narrowing towards the far
// end, walls in the border colour with a light rim, two cubes resting on it.
void DrawBoard(Picture& p, const Picture& floor, Rgba border, float x0, float y0, float w,
               float h) {
    constexpr float kFar = 2.6f;  // depth of the far end, the near one at 1
    const float nearHalf = w * 0.4f, wall = w * 0.06f, cx = x0 + w * 0.5f;
    const float farY = y0 + h * 0.12f, nearY = y0 + h * 0.98f;
    const Rgba rim = Mix(border, Hex(0xFFFFFF), 0.45f), inner = Scale(border, 0.78f);
    // The far wall first, then rows from far to near.
    for (int y = static_cast<int>(farY - wall / kFar * 1.6f); y < static_cast<int>(farY); ++y)
        for (int x = static_cast<int>(cx - nearHalf / kFar - wall / kFar);
             x <= static_cast<int>(cx + nearHalf / kFar + wall / kFar); ++x)
            p.Blend(x, y, y < farY - wall / kFar * 1.2f ? rim : inner);
    for (int y = static_cast<int>(farY); y < static_cast<int>(nearY); ++y) {
        const float t = (y + 0.5f - farY) / (nearY - farY);
        // 1/z, not z, runs evenly down the screen, which gives the perspective. Halfway down, invz
        // = 0.692, z = 1.444 and v = 0.72, so the upper half of the rows shows 72% of the floor.
        const float invz = 1 / kFar + t * (1 - 1 / kFar);
        const float z = 1 / invz;
        const float v = 1 - (z - 1) / (kFar - 1);
        const float half = nearHalf * invz, wallW = wall * invz;
        for (int x = static_cast<int>(cx - half - wallW) - 1;
             x <= static_cast<int>(cx + half + wallW) + 1; ++x) {
            const float dx = x + 0.5f - cx;
            const float ax = std::abs(dx);
            if (ax <= half) {
                p.Blend(x, y, floor.Sample(dx / (2 * half) + 0.5f, v), Clamp01(half - ax + 0.5f));
            } else if (ax <= half + wallW) {
                // k runs from 0 at the floor to 1 at the wall's outer edge; the last 28% becomes
                // the light rim.
                const float k = (ax - half) / wallW;
                p.Blend(x, y, k > 0.72f ? rim : Mix(inner, border, k),
                        Clamp01(half + wallW - ax + 0.5f));
            }
        }
    }
    // Two cubes: a top face and a front face each, smaller with distance.
    const struct {
        float u, v;
        uint32_t colour;
    } cubes[] = {{0.33f, 0.45f, 0xFF8A3D}, {0.63f, 0.7f, 0xFFC83D}};
    // Reverses the row mapping above, from v to z to screen row, so that a cube stands on its
    // floor position: v = 0.45 gives z = 1.88 and t = 0.24. The farther cube comes first in the
    // list, so the nearer one would cover it.
    for (const auto& c : cubes) {
        const float z = 1 + (1 - c.v) * (kFar - 1);
        const float invz = 1 / z;
        const float t = (invz - 1 / kFar) / (1 - 1 / kFar);
        const float sy = farY + t * (nearY - farY);
        const float sx = cx + (c.u - 0.5f) * 2 * nearHalf * invz;
        const float s = w * 0.16f * invz;
        const Rgba body = Hex(c.colour), top = Mix(body, Hex(0xFFFFFF), 0.3f),
                   front = Scale(body, 0.85f);
        for (int y = static_cast<int>(sy - s * 1.3f); y < static_cast<int>(sy + s * 0.1f); ++y)
            for (int x = static_cast<int>(sx - s * 0.6f); x < static_cast<int>(sx + s * 0.6f);
                 ++x) {
                const float topFace =
                    RoundBox(x + 0.5f, y + 0.5f, sx, sy - s * 0.95f, s * 0.5f, s * 0.3f, s * 0.12f);
                const float frontFace =
                    RoundBox(x + 0.5f, y + 0.5f, sx, sy - s * 0.35f, s * 0.5f, s * 0.38f, s * 0.1f);
                // Shadow, front, then top: the two faces overlap slightly, and the top must win
                // there.
                p.Blend(x, y, Hex(0x000000, 0.18f),
                        Clamp01(0.5f - RoundBox(x + 0.5f, y + 0.5f, sx + s * 0.12f, sy, s * 0.55f,
                                                s * 0.14f, s * 0.14f)));
                p.Blend(x, y, front, Clamp01(0.5f - frontFace));
                p.Blend(x, y, top, Clamp01(0.5f - topFace));
            }
    }
}

}  // namespace

Picture BackgroundTile(const Picture& background) {
    // The upper middle, where each scene keeps its landmark.
    Picture square(background.width(), background.width());
    // A 720 x 1280 background gives rows 128 to 847. If the square reaches below the picture, its
    // last row is repeated.
    const int oy = background.height() / 10;
    for (int y = 0; y < square.height(); ++y)
        for (int x = 0; x < square.width(); ++x)
            square.At(x, y) = background.At(x, std::min(oy + y, background.height() - 1));
    Picture tile = square.Resized(kTileSize, kTileSize);
    RoundCorners(tile, kCorner);
    return tile;
}

Picture BoardTile(const Picture& floor, const Look& look) {
    Picture p(kTileSize, kTileSize);
    const Rgba backdrop = Mix(look.accent, Hex(0xFFFFFF), 0.75f);
    p.Each([&](int x, int y, float u, float v) {
        // Brightest just below the centre and down to 90% at a distance of about 0.71, which the
        // upper corners exceed.
        const float glow = Clamp01(1 - std::hypot(u - 0.5f, v - 0.55f) * 1.4f);
        p.At(x, y) = Mix(Scale(backdrop, 0.9f), backdrop, glow);
    });
    DrawBoard(p, floor, look.border, 24, 22, kTileSize - 48.f, kTileSize - 28.f);
    RoundCorners(p, kCorner);
    return p;
}

Picture SetTile(const Picture& background, const Picture& floor, const Look& look, int width,
                int height) {
    // The sky and its landmark at the top, the board standing below it.
    Picture p =
        background.Cropped(static_cast<float>(width) / height, 0.12f).Resized(width, height);
    // For 480 x 320 the width decides, 297.6 against 304; the height takes over above an aspect of
    // about 1.53. The board's near edge lands just past the bottom, where Blend drops it.
    const float bw = std::min(width * 0.62f, height * 0.95f);
    DrawBoard(p, floor, look.border, (width - bw) * 0.5f, height * 0.18f, bw, height * 0.84f);
    RoundCorners(p, kCorner);
    return p;
}

Picture PackTile(const std::vector<Picture>& sets, Rgba top, Rgba bottom, bool rays) {
    Picture p(kPackTileWidth, kPackTileHeight);
    p.Each([&](int x, int y, float u, float v) {
        Rgba c = Mix(top, bottom, v);
        if (rays) {
            // 2.25 is the tile's width over its height, so the rays spread evenly on screen. The
            // 14 must stay whole, or a seam appears where atan2 jumps from pi to -pi.
            const float a = std::atan2(v - 0.55f, (u - 0.5f) * 2.25f);
            c = Mix(c, Hex(0xFFFFFF), Smooth(0.6f, 0.9f, std::sin(a * 14)) * 0.18f);
        }
        p.At(x, y) = c;
    });
    // The sets fanned out, the middle one in front.
    const int n = static_cast<int>(sets.size());
    const int w = 250, h = 190;
    // With three sets the middle one is drawn last and so lies on top. Further sets are ignored.
    const int order[] = {0, 2, 1};
    for (int k = 0; k < std::min(n, 3); ++k) {
        const int i = n >= 3 ? order[k] : k;
        Picture mini = sets[static_cast<std::size_t>(i)].Resized(w, h);
        // Three cards 250 wide stand 215 apart and overlap by 35 pixels; two stand 250 apart and
        // just touch.
        const float spread = n >= 3 ? (i - 1) * 215.f : (i - 0.5f) * 250.f;
        const int x = static_cast<int>(kPackTileWidth * 0.5f + spread - w * 0.5f);
        const int y =
            static_cast<int>(kPackTileHeight * 0.5f - h * 0.5f + (i == 1 && n >= 3 ? -8 : 14));
        // A white frame with a soft shadow.
        for (int yy = y - 14; yy < y + h + 20; ++yy)
            for (int xx = x - 14; xx < x + w + 14; ++xx) {
                const float cxf = x + w * 0.5f, cyf = y + h * 0.5f;
                const float sh =
                    RoundBox(xx + 0.5f, yy + 0.5f, cxf, cyf + 8, w * 0.5f + 4, h * 0.5f + 4, 30);
                p.Blend(xx, yy, Hex(0x1A1040, 0.3f), Clamp01(1 - (sh + 6) / 12));
                const float frame =
                    RoundBox(xx + 0.5f, yy + 0.5f, cxf, cyf, w * 0.5f + 6, h * 0.5f + 6, 32);
                // The frame is a filled shape reaching 6 pixels beyond the card, so white also
                // shows through the card's transparent corners once it is pasted.
                p.Blend(xx, yy, Hex(0xFFFFFF), Clamp01(0.5f - frame));
            }
        p.Paste(mini, x, y);
    }
    RoundCorners(p, kCorner);
    return p;
}

}  // namespace shopart
