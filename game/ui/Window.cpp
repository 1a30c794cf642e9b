/*
 * Shows and hides a window through its canvas, with the subclass hooks run around the switch.
 */
#include "game/ui/Window.h"

namespace game {

void AbstractWindow::Awake() {
    _canvas = GetComponent<engine::Canvas>();
}

void AbstractWindow::Show() {
    if (!_openedFirstTime) {
        OnFirstOpen();
        _openedFirstTime = true;
    }
    // Runs while the canvas is still off, so the content is ready before it appears.
    OnShow();
    if (_canvas) _canvas->SetEnabled(true);
}

void AbstractWindow::Hide() {
    if (_canvas) _canvas->SetEnabled(false);
    OnHide();
}

}  // namespace game
