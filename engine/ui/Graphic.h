#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/ui/UiPainter.h"

namespace engine {

class RectTransform;

// Something the UI draws in its rectangle: the base of images and labels. Graphics draw in
// the order of the hierarchy (later siblings on top) and take pointer hits in the reverse
// order when raycastTarget is set.
class Graphic : public Component {
public:
    static constexpr uint32_t kKind = 1u << 4;
    using KindClass = Graphic;
    Graphic() { AddKind(kKind); }

    Color color{1, 1, 1, 1};
    // Takes (and blocks) pointer hits inside its rectangle.
    bool raycastTarget = true;

    RectTransform* rectTransform() const;

    // A second colour that multiplies `color`, owned by the control that styles this graphic
    // (a button's pressed and disabled tints, a toggle's mark), so that game code keeps
    // `color` for itself.
    void SetCanvasTint(Color tint) { _tint = tint; }
    Color canvasTint() const { return _tint; }
    // The colour it is drawn in: color × tint.
    Color drawColor() const {
        return {color.r * _tint.r, color.g * _tint.g, color.b * _tint.b, color.a * _tint.a};
    }

    virtual void Paint(UiPainter& painter, const UiPaintArgs& args);
    // Before a frame draws: hands a picture it is about to show to the painting workers.
    virtual void PaintAhead() const {}

private:
    Color _tint{1, 1, 1, 1};
};

}  // namespace engine
