#pragma once

#include "engine/core/Signal.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A push button: raises onDown when a press begins on it and onClick when the press ends
// on it, both only while it is interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    // Made when the UI is built; their windows add their listeners when they first open.
    Button() {
        onClick.Reserve(4);
        onDown.Reserve(2);
    }
    Signal<> onClick;
    Signal<> onDown;

    // The pressed look first, then onDown for the primary button.
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;
};

}  // namespace engine
