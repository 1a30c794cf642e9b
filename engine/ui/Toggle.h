#pragma once

#include "engine/core/Signal.h"
#include "engine/ui/Selectable.h"

namespace engine {

// An on/off switch: a click flips it; its mark graphic shows while it is on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Handle<Graphic> graphic;
    // Raised with the new state whenever it changes, unless set without notifying.
    Signal<bool> onValueChanged;

    bool isOn() const { return _isOn; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    void OnPointerClick(const PointerEventData& data) override;

protected:
    void OnEnable() override;
    void Start() override;

private:
    void ShowMark();
    bool _isOn = true;
};

}  // namespace engine
