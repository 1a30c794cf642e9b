#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class RectTransform;

// Scrolls a tall content rectangle up and down inside a viewport by dragging, and coasts on
// after the finger lets go, slowing down. The content never leaves the viewport's edges: a
// short content sits at the top, a tall one covers the viewport. Runs in unscaled time, so
// it still scrolls while the game is paused.
class ScrollColumn : public Component, public IDragHandler {
public:
    Handle<RectTransform> content;
    // The visible window; this object's own rectangle when not set.
    Handle<RectTransform> viewport;
    bool inertia = true;
    // The share of the speed that is left after one second of coasting.
    float decelerationRate = 0.135f;

    // Speed of the content in reference units per second (positive: moving up).
    float velocity() const { return _velocity; }
    void StopMovement() { _velocity = 0; }
    // 1 with the content's top at the viewport's top, 0 with its bottom at the bottom.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);

    void OnInitializePotentialDrag(const PointerEventData& data) override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    RectTransform* View() const;
    // How far the content must move (in its anchored units) to sit inside the edges.
    float ClampOffset() const;
    // Content height minus viewport height, in anchored units (0 when it fits).
    float Overflow() const;
    // How far the content's top is above the viewport's, in anchored units.
    float Above() const;
    // Canvas units per anchored unit of the content.
    float ParentScale() const;
    // Anchored units per screen pixel of vertical movement.
    float UnitsPerPixel() const;

    bool _dragging = false;
    float _velocity = 0;
    float _prevY = 0;
};

}  // namespace engine
