/*
 * Flips a stored state on a click and shows it through the mark's canvas tint, with alpha 1 or 0.
 * State changes pass through SetIsOnWithoutNotify, so the mark is already right when listeners
 * hear.
 */
#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::SetIsOn(bool value) {
    if (_isOn == value) return;
    SetIsOnWithoutNotify(value);
    onValueChanged.Invoke(_isOn);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    _isOn = value;
    ShowMark();
}

void Toggle::OnPointerClick(const PointerEventData& data) {
    if (!data.primary || !IsInteractable()) return;
    SetIsOn(!_isOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowMark();
}

void Toggle::Start() {
    Selectable::Start();
    ShowMark();
}

void Toggle::ShowMark() {
    if (Graphic* mark = graphic.Get()) mark->SetCanvasTint({1, 1, 1, _isOn ? 1.f : 0.f});
}

}  // namespace engine
