/*
 * Turns primary-pointer events into signals, testing interactability separately at press and
 * click, so disabling mid-press drops the click.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (data.primary && IsInteractable()) onDown.Invoke();
}

void Button::OnPointerClick(const PointerEventData& data) {
    if (!data.primary || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace engine
