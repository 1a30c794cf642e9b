#pragma once

#include <string>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"
#include "game/ui/UiHooks.h"
#include "game/ui/Window.h"

namespace game {

class GameController;
class IngameUiController;
class ItemData;
class LevelController;
class LoseWindow;
class SettingsMainMenuWindow;

// The window manager of the game scene: opens each window on its bus event, keeps
// anyWindowIsActive (gameplay input is off while a window is up and for kCloseDelay after
// the last one closed), stops the level timer under windows, switches hit testing off for a
// moment around the shop, gives every button its click sound, reports window openings and
// hands the back key to the open window.
//
// Windows not built yet stay empty handles: their show events are then dropped, so nothing
// holds the input gate or the level's pause without a window to close it.
class UiController : public engine::Component {
public:
    static UiController* instance;
    static constexpr float kCloseDelay = 0.05f;
    static constexpr float kRaycasterPause = 0.2f;
    static inline const std::string SOUND_UI_BUTTON = "SOUND_UI_BUTTON";

    engine::Handle<LoseWindow> loseWindow;
    engine::Handle<Window> rateUsWindow;
    engine::Handle<IngameUiController> ingameUi;
    engine::Handle<Window> settingsWindow;
    engine::Handle<Window> cubeCollapsedWindow;
    engine::Handle<Window> bigCubeCollapsedWindow;
    engine::Handle<Window> getItemWindow;  // activates itself in its OnShow
    engine::Handle<engine::GameObject> privacyWindow;
    engine::Handle<Window> exitWindow;
    // The main menu and its settings take the back key while they are up.
    engine::Handle<Window> mainMenuWindow;
    engine::Handle<SettingsMainMenuWindow> settingsMainMenuWindow;

    engine::Handle<engine::Canvas> _gameCanvas;
    engine::Handle<engine::GraphicRaycaster> raycaster;
    UiHooks hooks;
    // Whose bus opens the windows and whose level pauses under them.
    GameController* game = nullptr;

    bool anyWindowIsActive = false;

    UiController();
    ~UiController() override;

    void OpenShop();
    void CloseShop();
    void SuppressGraphicRaycaster();
    void SupressInput();
    bool IsLoseWindowActive() const;
    // Between OpenShop and CloseShop: the level is paused under the shop.
    bool IsShopOpen() const { return _shopOpen; }
    bool IsSettingsWindowInGameActive() const;
    void CloseSettingsWindowInGame();
    void CloseSettingsWindow();
    void CloseCubeCollapsedWindows();
    void CloseAllWindows();
    void SendEvent(const std::string& windowId);

    void SetAnyWindowActive();
    void OnWindowClosed();

protected:
    void Start() override;

private:
    bool _shopOpen = false;

    void Listen();
    void AddButtonSounds();
    void OnShowLoseWindow(bool gotHighScore);
    void OnShowRateUsWindow(const std::string& placement);
    void OnShowSettingsWindow(bool mainMenuMode);
    void OnShowCubeCollapsed(int number);
    void OnShowBigCubeCollapsed(int number);
    void OnShowGetItemWindow(ItemData& item);
    void OnShowPrivacyWindow();
    void OnShowExitWindow(bool fromGame);
    void OnExitWindowClosed() { OnWindowClosed(); }
    void OnBackKey();
    void ShowWindow(Window* window, const WindowShowArgs& args);
    void WindowClosed();
    void EnableGraphicRaycaster();
    LevelController* Level() const;
    void SetLevelTimer(bool running);
};

}  // namespace game
