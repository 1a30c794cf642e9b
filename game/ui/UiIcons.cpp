/*
 * Describes each icon as a signed distance function with a style and turns one into a picture on
 * request. Shapes are laid out in a unit square, y down, scaled by the icon size k, and built by
 * combining simple distances: min joins two shapes, max keeps their overlap, max with a negated
 * distance cuts a hole, and subtracting a constant grows a shape and rounds its corners.
 * IconPicture finds the icon's row in a table and passes its shape and style to Draw.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "game/ui/UiArt.h"

namespace game::UiArt {

using engine::Vector2;

namespace {

constexpr uint32_t kInk = 0x2A2350;  // the dark outline of every icon

// Shapes are laid out on a unit box scaled by the icon's size.
struct UnitBox {
    float k;
    // At k = 100, at(0.44, 0.6) is the point (44, 60). The shapes use the same call for the half
    // sizes of boxes.
    Vector2 operator()(float x, float y) const { return {x * k, y * k}; }
};

Style WhiteIcon(float size) {
    Style s;
    s.top = Hex(0xFFFFFF);
    s.bottom = Hex(0xE6E9F5);
    s.outline = Hex(kInk);
    // A width of 0 leaves the outline out although its colour is set; HandStyle starts from this
    // style and gives it a width.
    s.outlineWidth = 0;
    s.shadowBlur = size * 0.03f;
    s.shadowOffset = size * 0.04f;
    s.shadowAlpha = 0.4f;
    return s;
}

Style BombStyle(float k) {
    Style s;
    s.top = Hex(0x4B4F73);
    s.bottom = Hex(0x1D1F36);
    s.outline = Hex(0x14122B);
    // Lengths are fractions of k, so the look holds at any size: at k = 100 the outline is 3
    // pixels wide and the shadow's blur 4.
    s.outlineWidth = k * 0.03f;
    s.shadowBlur = k * 0.04f;
    s.shadowOffset = k * 0.04f;
    s.gloss = 0.35f;
    return s;
}

float BombShape(Vector2 p, float k) {
    const UnitBox at{k};
    const float body = Circle(p, at(0.44f, 0.6f), k * 0.34f);
    // The cap starts inside the body, about 0.31 from its centre against a radius of 0.34, and the
    // two fuse strokes below share an end point, so the parts join without gaps.
    const float cap = Capsule(p, at(0.64f, 0.36f), at(0.72f, 0.28f), k * 0.075f);
    const float fuse = std::min(Capsule(p, at(0.72f, 0.27f), at(0.79f, 0.17f), k * 0.025f),
                                Capsule(p, at(0.79f, 0.17f), at(0.87f, 0.15f), k * 0.025f));
    const float spark = Star(p, at(0.88f, 0.13f), k * 0.12f, k * 0.05f, 8);
    return std::min({body, cap, fuse, spark});
}

Style HeartStyle(float k) {
    Style s;
    s.top = Hex(0xFF6F8E);
    s.bottom = Hex(0xE01E4B);
    s.outline = Hex(0x8C0D2C);
    s.outlineWidth = k * 0.03f;
    s.shadowBlur = k * 0.04f;
    s.shadowOffset = k * 0.04f;
    s.gloss = 0.4f;
    return s;
}

float HeartShape(Vector2 p, float k) {
    const UnitBox at{k};
    return Heart(p, at(0.5f, 0.56f), k * 0.8f);
}

float SettingsShape(Vector2 p, float k) {
    const UnitBox at{k};
    return Gear(p, at(0.5f, 0.5f), k * 0.42f, 8);
}

float ShopShape(Vector2 p, float k) {
    const UnitBox at{k};
    const float body = RoundBox(p, at(0.5f, 0.64f), at(0.33f, 0.25f), k * 0.07f);
    float handle = Ring(p, at(0.5f, 0.4f), k * 0.16f, k * 0.07f);
    // Keeps the upper part of the ring: at k = 100 a point at y = 50 gets a distance of at least
    // 8, which is outside. The body's top edge is at 39, above the cut at 42, so the cut ends are
    // hidden in the body.
    if (p.y > 0.42f * k) handle = std::max(handle, p.y - 0.42f * k);
    return std::min(body, handle);
}

float LeaderboardShape(Vector2 p, float k) {
    const UnitBox at{k};
    // The three bars stand on one line: 0.66 + 0.26, 0.74 + 0.18 and 0.8 + 0.12 all give 0.92.
    // Changing a bar's half height means moving its centre by the same amount.
    const float mid = RoundBox(p, at(0.5f, 0.66f), at(0.13f, 0.26f), k * 0.04f);
    const float left = RoundBox(p, at(0.22f, 0.74f), at(0.13f, 0.18f), k * 0.04f);
    const float right = RoundBox(p, at(0.78f, 0.8f), at(0.13f, 0.12f), k * 0.04f);
    const float star = Star(p, at(0.5f, 0.2f), k * 0.16f, k * 0.07f, 5);
    return std::min({mid, left, right, star});
}

// Of the white icons only the hint's hand is outlined.
Style HandStyle(float k) {
    Style s = WhiteIcon(k);
    s.outline = Hex(kInk);
    s.outlineWidth = k * 0.035f;
    return s;
}

float HandShape(Vector2 p, float k) {
    const UnitBox at{k};
    // The fingertip reaches up to 0.12 - 0.085 = 0.035 of the size, so a longer or thicker finger
    // soon leaves the icon's box.
    const float finger = Capsule(p, at(0.42f, 0.12f), at(0.42f, 0.56f), k * 0.085f);
    const float palm = RoundBox(p, at(0.52f, 0.72f), at(0.2f, 0.18f), k * 0.11f);
    const float thumb = Capsule(p, at(0.3f, 0.64f), at(0.2f, 0.5f), k * 0.07f);
    const float knuckle1 = Capsule(p, at(0.58f, 0.5f), at(0.58f, 0.6f), k * 0.075f);
    const float knuckle2 = Capsule(p, at(0.71f, 0.55f), at(0.71f, 0.64f), k * 0.07f);
    return std::min({finger, palm, thumb, knuckle1, knuckle2});
}

float PlusShape(Vector2 p, float k) {
    const UnitBox at{k};
    return std::min(RoundBox(p, at(0.5f, 0.5f), at(0.36f, 0.11f), k * 0.06f),
                    RoundBox(p, at(0.5f, 0.5f), at(0.11f, 0.36f), k * 0.06f));
}

float PlayShape(Vector2 p, float k) {
    const UnitBox at{k};
    // The subtraction grows the triangle by 0.04 of the size on every side and rounds its corners,
    // so the tip stands at 0.88 rather than 0.84.
    return Triangle(p, at(0.3f, 0.18f), at(0.3f, 0.82f), at(0.84f, 0.5f)) - k * 0.04f;
}

// An almond of two arcs with the pupil cut out of its middle.
float EyeShape(Vector2 p, float k) {
    const UnitBox at{k};
    // The circles' centres lie 0.36 above and below the middle, so their overlap is 2 × (0.52 -
    // 0.36) = 0.32 of the size high and about 0.75 wide.
    const float r = k * 0.52f;
    const float lids =
        std::max(Circle(p, at(0.5f, 0.5f + 0.36f), r), Circle(p, at(0.5f, 0.5f - 0.36f), r));
    const float pupil = Circle(p, at(0.5f, 0.5f), k * 0.13f);
    const float ring = Circle(p, at(0.5f, 0.5f), k * 0.2f);
    // The wider disc is cut out first and the pupil joined afterwards, which leaves a clear band
    // from 0.13 to 0.2 around it; cutting last would remove the pupil too.
    return std::min(std::max(lids, -ring), pupil);
}

float CloseShape(Vector2 p, float k) {
    const UnitBox at{k};
    return std::min(Capsule(p, at(0.25f, 0.25f), at(0.75f, 0.75f), k * 0.1f),
                    Capsule(p, at(0.75f, 0.25f), at(0.25f, 0.75f), k * 0.1f));
}

float SoundShape(Vector2 p, float k) {
    const UnitBox at{k};
    const float box = RoundBox(p, at(0.2f, 0.5f), at(0.1f, 0.13f), k * 0.03f);
    const float cone = Triangle(p, at(0.2f, 0.5f), at(0.5f, 0.16f), at(0.5f, 0.84f)) - k * 0.02f;
    // Two waves: rings cut to their right side.
    float waves = std::min(Ring(p, at(0.5f, 0.5f), k * 0.18f, k * 0.07f),
                           Ring(p, at(0.5f, 0.5f), k * 0.34f, k * 0.07f));
    // Drops everything left of 0.62, so the rings do not run back over the cone, which ends near
    // 0.52.
    waves = std::max(waves, at(0.62f, 0).x - p.x);
    // Keeps a wedge opening to the right from the centre: at k = 100 and x = 80 only points within
    // 21 of the middle line remain.
    waves = std::max(waves, std::abs(p.y - 0.5f * k) - 0.7f * (p.x - 0.5f * k));
    return std::min({box, cone, waves});
}

float MusicShape(Vector2 p, float k) {
    const UnitBox at{k};
    const float head1 = Circle(p, at(0.3f, 0.74f), k * 0.12f);
    const float head2 = Circle(p, at(0.72f, 0.66f), k * 0.12f);
    // Each stem stands 0.1 to the right of its head's centre, inside the head's radius of 0.12,
    // and the beam joins the two stem tops. Moving a note means moving its head, stem and beam end
    // together.
    const float stem1 = Capsule(p, at(0.4f, 0.74f), at(0.4f, 0.24f), k * 0.045f);
    const float stem2 = Capsule(p, at(0.82f, 0.66f), at(0.82f, 0.16f), k * 0.045f);
    const float beam = Capsule(p, at(0.4f, 0.24f), at(0.82f, 0.16f), k * 0.075f);
    return std::min({head1, head2, stem1, stem2, beam});
}

// The phone's frame, its screen cut out, and a buzz on either side.
float VibrationShape(Vector2 p, float k) {
    const UnitBox at{k};
    const float outer = RoundBox(p, at(0.5f, 0.5f), at(0.19f, 0.32f), k * 0.07f);
    // The screen is centred a little above the phone's middle, so the frame is 0.07 thick at the
    // top and 0.13 at the bottom.
    const float inner = RoundBox(p, at(0.5f, 0.47f), at(0.12f, 0.22f), k * 0.02f);
    const float phone = std::max(outer, -inner);
    // A starting value for the min below, large enough not to add any shape of its own.
    float buzz = k;
    for (const float side : {-1.f, 1.f})
        for (const float x : {0.2f, 0.36f}) {
            // For x = 0.2 the strokes stand at 0.3 and 0.7 and run from 0.4 to 0.6; for x = 0.36
            // they stand at 0.14 and 0.86 and run from 0.432 to 0.568, so the outer ones are
            // shorter.
            const float cx = 0.5f + side * x;
            buzz = std::min(
                buzz, Capsule(p, at(cx, 0.36f + x * 0.2f), at(cx, 0.64f - x * 0.2f), k * 0.04f));
        }
    return std::min(phone, buzz);
}

// Three quarters of a ring and an arrowhead at its open end.
float RestartShape(Vector2 p, float k) {
    const UnitBox at{k};
    float arc = Ring(p, at(0.5f, 0.54f), k * 0.28f, k * 0.11f);
    // Opens the upper right quarter. Inside it the min is the distance to the quarter's nearer
    // side: at k = 100 the point (70, 40) gives min(20, 14) = 14, so it counts as outside.
    if (p.x > 0.5f * k && p.y < 0.54f * k)
        arc = std::max(arc, std::min(p.x - 0.5f * k, 0.54f * k - p.y));
    // The base is centred on (0.5, 0.26), where the ring's middle line, 0.54 - 0.28, meets the
    // cut. A change to the ring's centre or radius has to move the head too.
    const float head = Triangle(p, at(0.5f, 0.1f), at(0.5f, 0.42f), at(0.76f, 0.26f)) - k * 0.02f;
    return std::min(arc, head);
}

float HomeShape(Vector2 p, float k) {
    const UnitBox at{k};
    const float roof = Triangle(p, at(0.5f, 0.14f), at(0.12f, 0.5f), at(0.88f, 0.5f)) - k * 0.03f;
    const float body = RoundBox(p, at(0.5f, 0.66f), at(0.26f, 0.2f), k * 0.04f);
    const float door = RoundBox(p, at(0.5f, 0.74f), at(0.07f, 0.12f), k * 0.02f);
    // The door is cut from roof and body together. It ends at 0.86 like the body, so the opening
    // runs out through the bottom edge.
    return std::max(std::min(roof, body), -door);
}

// A chevron pointing along dir (-1 left, 1 right).
float ArrowShape(Vector2 p, float k, float dir) {
    const UnitBox at{k};
    // For dir 1 the tip is at 0.72 and the back at 0.4; for dir -1 they are at 0.28 and 0.6. Both
    // strokes meet at the tip.
    const float tipX = 0.5f + dir * 0.22f, backX = 0.5f - dir * 0.1f;
    return std::min(Capsule(p, at(backX, 0.24f), at(tipX, 0.5f), k * 0.09f),
                    Capsule(p, at(tipX, 0.5f), at(backX, 0.76f), k * 0.09f));
}

// The table's function pointers take only a point and a size, so each direction needs a function
// of its own.
float ArrowLeftShape(Vector2 p, float k) {
    return ArrowShape(p, k, -1.f);
}

float ArrowRightShape(Vector2 p, float k) {
    return ArrowShape(p, k, 1.f);
}

float CheckShape(Vector2 p, float k) {
    const UnitBox at{k};
    return std::min(Capsule(p, at(0.22f, 0.52f), at(0.42f, 0.72f), k * 0.09f),
                    Capsule(p, at(0.42f, 0.72f), at(0.8f, 0.3f), k * 0.09f));
}

// A screen with a play mark cut into it.
float VideoShape(Vector2 p, float k) {
    const UnitBox at{k};
    const float screen = RoundBox(p, at(0.5f, 0.5f), at(0.42f, 0.3f), k * 0.1f);
    const float mark = Triangle(p, at(0.42f, 0.36f), at(0.42f, 0.64f), at(0.64f, 0.5f)) - k * 0.01f;
    return std::max(screen, -mark);
}

// An icon's shape at size k and its look.
struct IconArt {
    Icon icon;
    // Plain function pointers, unlike std::function, let the table be constexpr.
    float (*shape)(Vector2 p, float k);
    Style (*style)(float k);
};

// Rows are found by their icon field, so their order is free. An Icon without a row would get the
// empty picture from IconPicture.
constexpr IconArt kIcons[] = {
    {Icon::Bomb, BombShape, BombStyle},
    {Icon::Heart, HeartShape, HeartStyle},
    {Icon::Settings, SettingsShape, WhiteIcon},
    {Icon::Shop, ShopShape, WhiteIcon},
    {Icon::Leaderboard, LeaderboardShape, WhiteIcon},
    {Icon::Hand, HandShape, HandStyle},
    {Icon::Plus, PlusShape, WhiteIcon},
    {Icon::Play, PlayShape, WhiteIcon},
    {Icon::Close, CloseShape, WhiteIcon},
    {Icon::Sound, SoundShape, WhiteIcon},
    {Icon::Music, MusicShape, WhiteIcon},
    {Icon::Vibration, VibrationShape, WhiteIcon},
    {Icon::Restart, RestartShape, WhiteIcon},
    {Icon::Home, HomeShape, WhiteIcon},
    {Icon::Eye, EyeShape, WhiteIcon},
    {Icon::ArrowLeft, ArrowLeftShape, WhiteIcon},
    {Icon::ArrowRight, ArrowRightShape, WhiteIcon},
    {Icon::Check, CheckShape, WhiteIcon},
    {Icon::Video, VideoShape, WhiteIcon},
};

}  // namespace

Picture IconPicture(Icon icon, float size) {
    // The key joins the icon's number and the size cut to whole pixels: Bomb at 96 gives
    // "icon0_96".
    const std::string key = "icon" + std::to_string(static_cast<int>(icon)) + "_" +
                            std::to_string(static_cast<int>(size));
    for (const IconArt& art : kIcons) {
        if (art.icon != icon) continue;
        // The picture is painted when it is first drawn, after this call may have returned, so the
        // lambda holds copies of the shape pointer and the size rather than references.
        const auto shape = art.shape;
        return Draw(
            key, {size, size}, [shape, size](Vector2 p) { return shape(p, size); },
            art.style(size));
    }
    // No texture and a margin of 0; UiBuilder::Art makes the image for such a picture fully
    // transparent.
    return {};
}

}  // namespace game::UiArt
