#pragma once

#include <string>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"
#include "game/ui/IngameUiController.h"
#include "game/ui/LoseWindow.h"
#include "game/ui/UiController.h"
#include "game/ui/Window.h"
#include "tests/support/GameHarness.h"

namespace game::testing {

// A window of the kind still to come: it shows when the window manager opens it and closes
// raising its close event, as every real window does.
class TestWindow : public Window {
public:
    engine::Signal<>* closeEvent = nullptr;
    int shows = 0;
    int backPresses = 0;
    WindowShowArgs shownWith;

    static TestWindow& Make(GameHarness& h, const std::string& name, engine::Signal<>& closed) {
        engine::GameObject& go = h.scene().CreateObject(name);
        auto& w = go.AddComponent<TestWindow>();
        w.closeEvent = &closed;
        go.SetActive(false);
        return w;
    }
    void OnShow(const WindowShowArgs& args) override {
        ++shows;
        shownWith = args;
        gameObject().SetActive(true);
    }
    void OnBackPressed() override {
        ++backPresses;
        Window::OnBackPressed();
    }
    void CloseWindow() override {
        gameObject().SetActive(false);
        if (closeEvent) closeEvent->Invoke();
    }
};

inline UiController& Ui() {
    return *UiController::instance;
}
inline EventsController& Bus() {
    return GameController::instance->events;
}
inline IngameUiController& Hud() {
    return *Ui().ingameUi.Get();
}
template <class T>
T& HudPart() {
    return *Hud().gameObject().GetComponentInChildren<T>(true);
}

// Ends the run at once: a cube comes to rest in the lose zone.
inline void LoseRun(GameHarness& h) {
    ASSERT_TRUE(h.WaitForCubeInHand());
    h.ClearBoard();
    h.PlaceCube(32, {1, 0.5f, 1.2f});
    ASSERT_TRUE(h.StepUntil([&] { return h.level().isFailed(); }, 60));
}

// Ends the run and goes on to the next level through the lose window, as a player does.
inline void LoseRunAndGoOn(GameHarness& h) {
    LoseRun(h);
    engine::Button* next = h.loseWindow().nextLevelButton.Get();
    ASSERT_TRUE(h.StepUntil([&] { return next->gameObject().activeInHierarchy(); }, 120));
    ASSERT_TRUE(h.TapButton(next));
}

}  // namespace game::testing
