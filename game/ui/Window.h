#pragma once

#include <string>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"

namespace game {

class ItemData;

// What a show event hands the window it opens (each window reads its own field).
struct WindowShowArgs {
    int number = 0;            // the milestone windows' cube number
    std::string placement;     // the rate-us window's placement
    ItemData* item = nullptr;  // the get-item window's offer
    bool fromGame = false;     // the exit window's needToSendEvent
};

// Base of the modal windows that the window manager opens by activating their object. A
// window hides itself (CloseWindow: deactivate, raise its close event).
class Window : public engine::Component {
public:
    // The back key while the window is up.
    virtual void OnBackPressed() { CloseWindow(); }
    virtual void CloseWindow() {}
    // Called by the window manager after it activated the window.
    virtual void OnShow(const WindowShowArgs&) {}
};

// Base of windows that show and hide by enabling their own canvas; the object stays active.
class AbstractWindow : public engine::Component {
public:
    bool Opened() const { return _canvas && _canvas->enabled(); }
    void Show();
    void Hide();

protected:
    void Awake() override;
    virtual void OnFirstOpen() {}
    virtual void OnShow() {}
    virtual void OnHide() {}

    engine::Canvas* _canvas = nullptr;
    bool _openedFirstTime = false;
};

}  // namespace game
