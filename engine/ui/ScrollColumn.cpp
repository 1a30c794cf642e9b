/*
 * Moves the content's anchored y to follow a drag, then lets it coast in LateUpdate. Dragging
 * changes the position at once, while LateUpdate measures the resulting speed each frame and,
 * after release, applies and decays it. Edges are compared in canvas units and divided by the
 * parent's scale, because anchoredPosition is counted in the parent's own units. ClampOffset
 * corrects both the dragged and the coasting position.
 */
#include "engine/ui/ScrollColumn.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/Placement.h"

namespace engine {

namespace {
constexpr float kStopSpeed = 1;  // reference units per second
}

RectTransform* ScrollColumn::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

float ScrollColumn::UnitsPerPixel() const {
    RectTransform* c = content.Get();
    if (!c) return 0;
    Canvas* root = nullptr;
    const Transform* parent = c->transform().parent();
    const detail::Placement p = parent ? detail::PlacementOf(*parent, &root) : detail::Placement{};
    // Pixels per anchored unit: a canvas factor of 2 under a parent scale of 0.5 gives 1. A scale
    // of zero returns 0, so a drag then moves nothing instead of dividing by zero.
    const float pixels = (root ? root->scaleFactor() : 1.f) * std::fabs(p.scale.y);
    return pixels > 0 ? 1.f / pixels : 0.f;
}

float ScrollColumn::ParentScale() const {
    RectTransform* c = content.Get();
    const Transform* parent = c ? c->transform().parent() : nullptr;
    return parent ? std::fabs(detail::PlacementOf(*parent).scale.y) : 1.f;
}

float ScrollColumn::Overflow() const {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    const float scale = ParentScale();
    if (!c || !v || scale <= 0) return 0;
    return std::max(0.f, (c->canvasRect().height - v->canvasRect().height) / scale);
}

float ScrollColumn::Above() const {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    const float scale = ParentScale();
    if (!c || !v || scale <= 0) return 0;
    return (c->canvasRect().yMax() - v->canvasRect().yMax()) / scale;
}

float ScrollColumn::ClampOffset() const {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    const float scale = ParentScale();
    if (!c || !v || scale <= 0) return 0;
    const Rect cr = c->canvasRect(), vr = v->canvasRect();
    float shift = 0;  // in canvas units
    // Short content, or a top that has sunk below the viewport's top, is aligned at the top;
    // otherwise a bottom that has risen too far is pulled back. With a viewport from 0 to 100 and
    // content from 20 to 320, the shift is -20.
    if (cr.height <= vr.height || cr.yMax() < vr.yMax())
        shift = vr.yMax() - cr.yMax();
    else if (cr.y > vr.y)
        shift = vr.y - cr.y;
    return shift / scale;
}

float ScrollColumn::verticalNormalizedPosition() const {
    const float overflow = Overflow();
    if (overflow <= 0) return 1;
    return 1 - std::clamp(Above() / overflow, 0.f, 1.f);
}

void ScrollColumn::SetVerticalNormalizedPosition(float value) {
    RectTransform* c = content.Get();
    if (!c) return;
    // Moves by the difference between the wanted and the present distance above the top. For value
    // 0.25, an overflow of 200 and 50 already above, that is 150 - 50 = 100 units up.
    c->anchoredPosition.y += (1 - Mathf::Clamp01(value)) * Overflow() - Above();
    _velocity = 0;
}

void ScrollColumn::OnInitializePotentialDrag(const PointerEventData&) {
    _velocity = 0;
}

void ScrollColumn::OnBeginDrag(const PointerEventData&) {
    _dragging = true;
    _velocity = 0;
    // The first speed sample is measured from here, so movement before the drag is not counted.
    if (RectTransform* c = content.Get()) _prevY = c->anchoredPosition.y;
}

void ScrollColumn::OnDrag(const PointerEventData& data) {
    RectTransform* c = content.Get();
    if (!c || !_dragging) return;
    // Screen y grows downwards; the content follows the finger.
    c->anchoredPosition.y -= data.delta.y * UnitsPerPixel();
    c->anchoredPosition.y += ClampOffset();
}

void ScrollColumn::OnEndDrag(const PointerEventData&) {
    // The velocity is kept, since coasting starts from it.
    _dragging = false;
}

void ScrollColumn::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    const float dt = Time::unscaledDeltaTime();
    // The speed below is divided by dt, so a frame without elapsed time is skipped.
    if (dt <= 0) return;
    if (_dragging) {
        const float speed = (c->anchoredPosition.y - _prevY) / dt;
        // Blends towards the latest speed, about a sixth of the way at 60 frames per second, so
        // one uneven frame does not decide the coast.
        _velocity = Mathf::Lerp(_velocity, speed, dt * 10);
        _prevY = c->anchoredPosition.y;
        return;
    }
    if (!inertia) _velocity = 0;
    if (_velocity != 0) {
        c->anchoredPosition.y += _velocity * dt;
        // Raising the rate to dt makes the slowdown independent of the frame rate: two half-second
        // frames decay as much as one full second.
        _velocity *= std::pow(decelerationRate, dt);
        // Repeated multiplication alone would take very long to reach zero.
        if (std::fabs(_velocity) < kStopSpeed) _velocity = 0;
    }
    // Also holds the content in place when it changes size under the column.
    const float shift = ClampOffset();
    if (shift != 0) {
        c->anchoredPosition.y += shift;
        // Hitting an edge ends the coast, or the speed would keep pushing against it.
        _velocity = 0;
    }
}

void ScrollColumn::OnDisable() {
    _dragging = false;
    _velocity = 0;
}

}  // namespace engine
