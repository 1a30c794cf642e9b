/*
 * Tracks whether a control is held and whether the pointer is over it, and tints the target
 * graphic to match. The handlers and lifecycle methods change the flags and then call UpdateLook,
 * which derives the tint from state().
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

void Selectable::SetInteractable(bool value) {
    if (_interactable == value) return;
    _interactable = value;
    // Forgets the press, so making the control interactable again while the pointer is still held
    // does not show it pressed.
    if (!value) _down = false;
    UpdateLook();
}

SelectionState Selectable::state() const {
    if (!_interactable) return SelectionState::Disabled;
    // Leaving while held shows the normal tint, and coming back shows the pressed one again,
    // because _down lasts until release.
    if (_down && _inside) return SelectionState::Pressed;
    return SelectionState::Normal;
}

void Selectable::OnPointerDown(const PointerEventData& data) {
    if (!data.primary || !IsInteractable()) return;
    _down = _inside = true;
    UpdateLook();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    _down = false;
    UpdateLook();
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    _inside = true;
    UpdateLook();
}

void Selectable::OnPointerExit(const PointerEventData&) {
    _inside = false;
    UpdateLook();
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    UpdateLook();
}

void Selectable::Start() {
    UpdateLook();
}

void Selectable::OnDisable() {
    _down = _inside = false;
    // The state ignores whether the component is enabled, so an interactable control returns to
    // its normal tint here.
    UpdateLook();
}

void Selectable::UpdateLook() {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    Color c = colors.normalColor;
    switch (state()) {
        case SelectionState::Pressed:
            c = colors.pressedColor;
            break;
        case SelectionState::Disabled:
            c = colors.disabledColor;
            break;
        case SelectionState::Normal:
            break;
    }
    const float m = colors.colorMultiplier;
    // Channels are capped at 1: a multiplier of 2 turns 0.784 into 1, not 1.568.
    g->SetCanvasTint({std::min(c.r * m, 1.f), std::min(c.g * m, 1.f), std::min(c.b * m, 1.f),
                      std::min(c.a * m, 1.f)});
}

}  // namespace engine
