#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace engine {

class UiSystem;

// The root of a user-interface tree, drawn over the 3D scene. A root canvas covers the
// screen and is scaled from a portrait reference resolution: its size in reference units is
// the screen divided by scaleFactor. A canvas below another one (a window) draws with its
// parent unless it overrides the sorting. Disabling the component hides everything below
// it and takes it out of hit testing.
class Canvas : public Component {
public:
    static constexpr uint32_t kKind = 1u << 1;
    using KindClass = Canvas;
    Canvas() { AddKind(kKind); }

    // Higher orders draw later, on top; ties keep the order the canvases were made in.
    int sortingOrder = 0;
    // For a nested canvas: draw as its own layer at sortingOrder instead of in place.
    bool overrideSorting = false;
    // For a root canvas: draw behind the 3D scene (over the sky) instead of over it, before
    // every other canvas whatever the orders. For full-screen pictures behind a level.
    bool behindScene = false;

    // How a root canvas scales: the reference it was laid out for, and how much the match
    // follows the width (0) or the height (1), blended logarithmically.
    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f;

    bool isRootCanvas() const;
    const Canvas& rootCanvas() const;
    // Screen pixels per reference unit (a nested canvas answers for its root).
    float scaleFactor() const;
    // A root canvas's size in reference units: the screen over the scale factor.
    Vector2 canvasSize() const;

    // Lays out every layout group of the active scene's canvases now, instead of at the end
    // of the frame.
    static void ForceUpdateCanvases();

protected:
    void Awake() override;

private:
    UiSystem& ui() const;
    mutable UiSystem* _ui = nullptr;
};

// Lets the controls of its canvas, and of canvases nested in it that have no raycaster of
// their own, take pointer hits. Disabled, every one of them ignores touches (they neither
// take nor block them).
class GraphicRaycaster : public Component {
public:
    static constexpr uint32_t kKind = 1u << 2;
    using KindClass = GraphicRaycaster;
    GraphicRaycaster() { AddKind(kKind); }
};

// Clips what is below it to its rectangle, for hit testing and drawing (a scroll viewport).
class RectMask : public Component {
public:
    static constexpr uint32_t kKind = 1u << 3;
    using KindClass = RectMask;
    RectMask() { AddKind(kKind); }
};

}  // namespace engine
