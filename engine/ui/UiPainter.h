#pragma once

#include <memory>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Rect.h"

namespace engine {

class Texture;

// Where the UI draws to, in screen pixels from the top-left corner, in the order of the calls.
// The UI system paints through the renderer when one exists; tests record the calls.
class UiPainter {
public:
    virtual ~UiPainter() = default;
    virtual void DrawRect(Vector2 topLeft, Vector2 size, Color color,
                          const std::shared_ptr<Texture>& texture) = 0;
    // Text with its line box's top-left corner at the point.
    virtual void DrawText(std::string_view utf8, Vector2 topLeft, float pixelSize, Color color) = 0;
    // What the calls that follow may ink, until the next SetClip or ClearClip; the UI sets it
    // to the masks above each graphic. A painter that cannot clip may ignore it.
    virtual void SetClip(const Rect&) {}
    virtual void ClearClip() {}
    // Whether the calls that follow draw behind the 3D scene (over its sky) or over it. The UI
    // paints everything behind the scene first, then sets it back.
    virtual void SetBehindScene(bool) {}
};

// Where one graphic is painted.
struct UiPaintArgs {
    Rect screenRect;       // its rectangle in screen pixels (y down)
    Rect clip;             // what a mask above it leaves visible, in screen pixels
    float pixelScale = 1;  // screen pixels per unit of its own space (text sizes scale by it)
    // Its rectangle's size in its own space, what a text is laid out in (zero without a rect
    // transform); negative: not given, the graphic works it out itself.
    Vector2 rectSize{-1, -1};
};

}  // namespace engine
