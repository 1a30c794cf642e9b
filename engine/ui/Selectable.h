#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

// The tints of a control's states, multiplied into its target graphic.
struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
    float colorMultiplier = 1;
};

enum class SelectionState { Normal, Pressed, Disabled };

// A control that can be pressed: buttons and toggles. It tints its target graphic for its
// state (pressed while held with the pointer over it; disabled while not interactable).
// A control that is not interactable still blocks the pointer but reacts to nothing.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerHoverHandler {
public:
    ColorBlock colors;
    // What it tints; the graphic on its own object unless set.
    Handle<Graphic> targetGraphic;

    bool interactable() const { return _interactable; }
    void SetInteractable(bool value);
    // Interactable, enabled and active.
    bool IsInteractable() const { return _interactable && isActiveAndEnabled(); }
    SelectionState state() const;

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerEnter(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;

protected:
    void Awake() override;
    void OnEnable() override;
    // Again once the object is built: the scene may set the target after enabling.
    void Start() override;
    void OnDisable() override;
    void UpdateLook();

private:
    bool _interactable = true;
    bool _down = false;
    bool _inside = false;
};

}  // namespace engine
