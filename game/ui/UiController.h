#pragma once

#include "engine/core/Core.h"

namespace game {

// Stand-in for the window manager until the windows land: it keeps the input gate and plays
// the lose window's part. While the lose "window" is up it holds the gate; after
// `loseRestartDelay` seconds it takes the restart path (a delay of 0 or less waits for
// RestartFromLoseWindow or ReviveFromLoseWindow).
class UiController : public engine::Component {
public:
    static UiController* instance;

    bool anyWindowIsActive = false;
    bool loseWindowShown = false;
    float loseRestartDelay = 2.f;

    UiController();
    ~UiController() override;

    void RestartFromLoseWindow();
    void ReviveFromLoseWindow();

protected:
    void Start() override;

private:
    void OnShowLoseWindow(bool gotHighScore);
    void AutoRestart();
};

}  // namespace game
