#pragma once

#include "engine/math/Math.h"
#include "engine/ui/Ui.h"

namespace game {

// A label drawn the way the game's numbers and captions look: a dark outline all round and a
// soft drop shadow under the fill, both scaled with the canvas.
template <class Base>
class Outlined : public Base {
public:
    engine::Color outlineColor{0.13f, 0.12f, 0.25f, 1};
    float outlineWidth = 5;  // reference units
    engine::Vector2 shadowOffset{0, -7};
    engine::Color shadowColor{0.05f, 0.04f, 0.15f, 0.45f};

    void Paint(engine::UiPainter& painter, const engine::UiPaintArgs& args) override {
        const engine::Color fill = this->color;
        const float w = outlineWidth * args.pixelScale;
        // The shadow sits under the outline, so one stamp of it is enough.
        if (shadowColor.a > 0) {
            engine::UiPaintArgs at = args;
            at.screenRect.x += shadowOffset.x * args.pixelScale;
            at.screenRect.y -= shadowOffset.y * args.pixelScale;
            this->color = Faded(shadowColor, fill.a);
            Base::Paint(painter, at);
        }
        if (w > 0) {
            this->color = Faded(outlineColor, fill.a);
            for (int i = 0; i < kStamps; ++i) {
                const float a = 2 * engine::Mathf::PI * static_cast<float>(i) / kStamps;
                engine::UiPaintArgs at = args;
                at.screenRect.x += w * std::cos(a);
                at.screenRect.y += w * std::sin(a);
                Base::Paint(painter, at);
            }
        }
        this->color = fill;
        Base::Paint(painter, args);
    }

private:
    // The text stamped round a circle of the outline's width.
    static constexpr int kStamps = 8;
    static engine::Color Faded(engine::Color c, float alpha) {
        return {c.r, c.g, c.b, c.a * alpha};
    }
};

using OutlinedRichLabel = Outlined<engine::RichLabel>;
using OutlinedLabel = Outlined<engine::Label>;

}  // namespace game
