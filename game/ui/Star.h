#pragma once

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"

namespace game {

// One star of the rate-us prompt, on the object of its toggle (added after the toggle, so a
// click reaches the toggle first): a click reports the star's index and its new state.
class Star : public engine::Component, public engine::IPointerClickHandler {
public:
    engine::Handle<engine::Toggle> toggle;  // on the same object
    int id = -1;
    engine::Signal<int, bool> starSelected;

    void Init(int starId) { id = starId; }
    bool isOn() const { return toggle && toggle->isOn(); }
    void SetIsOn(bool value) {
        if (engine::Toggle* t = toggle.Get()) t->SetIsOn(value);
    }

    void OnPointerClick(const engine::PointerEventData& data) override {
        if (data.primary) starSelected.Invoke(id, isOn());
    }

protected:
    void Awake() override { toggle = GetComponent<engine::Toggle>(); }
};

}  // namespace game
