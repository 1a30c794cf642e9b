#pragma once

#include "game/gameplay/Events.h"

namespace game {

// The game's one bus of named events, made by GameController and reached through the game
// controller a part is handed. Some events are part of the bus's contract without a use in
// this game, and stay idle: nothing
// raises settingsInMainMenuClosed, showAdWindow, adWindowClosed, adStarted, adFinished,
// adDisplayed, playMusic or showBombNotification, and nothing hears coinsChanged or
// settingsVibrationChanged (the haptics read the setting at every pulse).
class EventsController {
public:
    // The buttons that follow an advertisement's readiness subscribe when their windows first
    // open, in play: room for them all from the start.
    EventsController() { adReadyStateChanged.Reserve(32); }

    Event shakeCamera;
    IntEvent levelChanged;
    FloatEvent levelProgressChanged;
    IntEvent coinsChanged;
    IntEvent scoreChanged;
    IntEvent highScoreChanged;
    IntEvent newHighscore;
    ScoreFlyEvent scoreFly;
    BoolEvent showHint;
    IntEvent itemUsed;  // 0 bomb, 1 heart
    BoolEvent showLoseWindow;
    StringEvent showRateUsWindow;
    Event rateUsWindowClosed;
    BoolEvent showSettingsWindow;
    Event settingsWindowClosed;
    Event showSettingsInMainMenu;
    Event settingsInMainMenuClosed;
    IntEvent showCubeCollapsedWindow;
    Event cubeCollapsedClosed;
    IntEvent showBigCubeCollapsedWindow;
    Event bigCubeCollapsedClosed;
    ItemEvent showGetItemWindow;
    Event getItemWindowClosed;
    Event showPrivacyWindow;
    Event privacyWindowClosed;
    Event showMainMenu;
    Event mainMenuClosed;
    BoolEvent showExitWindow;
    Event exitWindowClosed;
    Event showAdWindow;
    Event adWindowClosed;
    Event restartGame;
    Event reviveGame;
    AdEvent adStarted;
    AdEvent adFinished;
    Event adDisplayed;
    BoolEvent settingsVibrationChanged;
    BoolEvent settingsSoundChanged;
    BoolEvent settingsMusicChanged;
    StringEvent playSound;
    StringEvent playMusic;
    IntEvent cubeCollapsed;
    BoolEvent showBombNotification;
    BoolEvent adReadyStateChanged;
};

}  // namespace game
