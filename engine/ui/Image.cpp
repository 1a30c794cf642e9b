/*
 * Draws an image as one tinted rectangle, baking a CPU copy of the sprite when the look is grey or
 * the radial fill is partial. Paint settles the tint and asks drawTexture for the picture. That
 * returns the sprite itself when neither effect applies, and otherwise redraws _made only if an
 * input remembered in the other _made fields has changed. The angles in _turns depend on size,
 * origin and direction but not on the amount, so a moving fill costs one comparison per pixel
 * instead of an arctangent.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
constexpr int kPlainFillSize = 128;  // the mask of a filled image without a sprite

// The weights add up to 1, so white stays white and the result keeps the range of its input. Paint
// passes colour channels and drawTexture passes bytes from 0 to 255.
float Grey(float r, float g, float b) {
    return 0.299f * r + 0.587f * g + 0.114f * b;
}
}  // namespace

std::shared_ptr<const UiMaterial> UiMaterial::Grayscale() {
    static const auto grey = std::make_shared<const UiMaterial>(UiMaterial{true});
    return grey;
}

float RadialFillTurn(FillOrigin origin, bool clockwise, float u, float v) {
    const float dx = u - 0.5f, dy = v - 0.5f;
    float start = 0;
    switch (origin) {
        case FillOrigin::Right:
            start = 0;
            break;
        case FillOrigin::Top:
            start = Mathf::PI / 2;
            break;
        case FillOrigin::Left:
            start = Mathf::PI;
            break;
        case FillOrigin::Bottom:
            start = -Mathf::PI / 2;
            break;
    }
    // Angles grow counter-clockwise from the right, so a clockwise fill negates the difference.
    // For Top, clockwise, at the right edge (1, 0.5): 0 - PI/2 is negated to PI/2, a share of
    // 0.25.
    float a = std::atan2(dy, dx) - start;
    if (clockwise) a = -a;
    const float turn = 2 * Mathf::PI;
    a = std::fmod(a, turn);
    if (a < 0) a += turn;
    // A tiny negative angle plus a full turn can round to the full turn itself; the cap keeps the
    // share below 1.
    return std::min(a / turn, std::nextafter(1.f, 0.f));
}

bool RadialFillCovers(float amount, FillOrigin origin, bool clockwise, float u, float v) {
    amount = Mathf::Clamp01(amount);
    if (amount >= 1) return true;
    if (amount <= 0) return false;
    return RadialFillTurn(origin, clockwise, u, v) < amount;
}

void Image::PaintAhead() const {
    if (sprite) sprite->PaintAhead();
}

const std::shared_ptr<Texture>& Image::drawTexture() {
    const bool grey = grayscale();
    // A full fill hides nothing, so it counts as unfilled and can use the sprite directly.
    const bool filled = type == ImageType::Filled && Mathf::Clamp01(fillAmount) < 1;
    if (!grey && !filled) return sprite;

    const Texture* src = sprite.get();
    const float amount = Mathf::Clamp01(fillAmount);
    // The version catches a sprite whose pixels changed while the pointer stayed the same. Fill
    // settings count only while filled, so changing them on a merely grey image redraws nothing.
    const bool same = _made && _madeFrom == src && (!src || _madeVersion == src->version()) &&
                      _madeGrey == grey && _madeFilled == filled &&
                      (!filled || (_madeAmount == amount && _madeOrigin == fillOrigin &&
                                   _madeClockwise == fillClockwise));
    if (same) return _made;
    if (!src && !filled) {
        static const std::shared_ptr<Texture> none;
        return none;  // a grey plain rectangle needs no picture, only a grey colour
    }

    const int w = src ? src->width() : kPlainFillSize;
    const int h = src ? src->height() : kPlainFillSize;
    // The timer refills every frame: keep one picture and redraw it in place, with the angle
    // of every pixel worked out once.
    if (!_made || _made->width() != w || _made->height() != h)
        _made = std::make_shared<Texture>(w, h);
    const std::size_t count = static_cast<std::size_t>(w) * h;
    if (filled && (_turns.size() != count || _turnsOrigin != fillOrigin ||
                   _turnsClockwise != fillClockwise)) {
        _turns.resize(count);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                // Rows run top first; the fill works with v up.
                _turns[static_cast<std::size_t>(y) * w + x] =
                    RadialFillTurn(fillOrigin, fillClockwise, (x + 0.5f) / w, 1 - (y + 0.5f) / h);
        _turnsOrigin = fillOrigin;
        _turnsClockwise = fillClockwise;
    }
    std::vector<uint8_t>& out = _made->pixels();
    for (std::size_t p = 0; p < count; ++p) {
        const std::size_t i = p * 4;
        uint8_t r = 255, g = 255, b = 255, a = 255;
        if (src) {
            const uint8_t* px = src->pixels().data() + i;
            r = px[0], g = px[1], b = px[2], a = px[3];
        }
        if (grey) {
            const auto l = static_cast<uint8_t>(std::lround(Grey(r, g, b)));
            r = g = b = l;
        }
        // Only alpha is cleared. The comparison is strict, so an amount of 0 hides even a pixel
        // whose share is 0.
        if (filled && !(_turns[p] < amount)) a = 0;
        out[i] = r, out[i + 1] = g, out[i + 2] = b, out[i + 3] = a;
    }
    _made->MarkChanged();
    _madeFrom = src;
    _madeVersion = src ? src->version() : 0;
    _madeGrey = grey;
    _madeFilled = filled;
    _madeAmount = amount;
    _madeOrigin = fillOrigin;
    _madeClockwise = fillClockwise;
    return _made;
}

void Image::Paint(UiPainter& painter, const UiPaintArgs& args) {
    // Leaving here also avoids baking a fully transparent picture.
    if (type == ImageType::Filled && fillAmount <= 0) return;
    Color c = drawColor();
    // The tint is greyed as well as the picture, or a coloured tint would bring colour back.
    if (grayscale()) c.r = c.g = c.b = Grey(c.r, c.g, c.b);
    if (c.a <= 0) return;
    const std::shared_ptr<Texture>& texture = drawTexture();
    // A plain rectangle is cut to the mask here; a picture is cut with its texture coordinates
    // by the painter's clip.
    const Rect r = texture ? args.screenRect : Rect::Intersect(args.screenRect, args.clip);
    if (!texture && (r.width <= 0 || r.height <= 0)) return;
    painter.DrawRect(r.min(), r.size(), c, texture);
}

}  // namespace engine
