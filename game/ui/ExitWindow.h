#pragma once

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"
#include "game/ui/Window.h"

namespace game {

class EventsController;

// "Quit the game?": yes quits the way the app always quits (the level is saved on the way
// out), no goes back to where the player was.
class ExitWindow : public Window {
public:
    engine::Handle<engine::Button> yesButton;
    engine::Handle<engine::Button> noButton;
    // Whether the back key came from play (true) or from the main menu.
    bool needToSendEvent = true;
    EventsController* bus = nullptr;

    void OnShow(const WindowShowArgs& args) override { needToSendEvent = args.fromGame; }
    void CloseWindow() override;
    void OnYesClick();

protected:
    void Awake() override;
};

}  // namespace game
