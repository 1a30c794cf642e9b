/*
 * Wires the two answers of the quit question: yes ends the application, no hides the window and
 * reports the closing on the bus.
 */
#include "game/ui/ExitWindow.h"

#include "game/gameplay/EventsController.h"

namespace game {

void ExitWindow::Awake() {
    if (engine::Button* b = yesButton.Get()) b->onClick.AddListener(this, [this] { OnYesClick(); });
    if (engine::Button* b = noButton.Get()) b->onClick.AddListener(this, [this] { CloseWindow(); });
}

void ExitWindow::CloseWindow() {
    gameObject().SetActive(false);
    // Sent last, so listeners find the window already inactive.
    if (bus) bus->exitWindowClosed.Invoke();
}

void ExitWindow::OnYesClick() {
    engine::Log::Info("ExitWindow: quitting");
    engine::Application::Quit();
}

}  // namespace game
