/*
 * Routes the window events of the game's bus to the scene's windows and drives the input flag and
 * the level timer from them. Showing a window through SetAnyWindowActive raises the flag and stops
 * the timer; a closed event starts a short delay, after which WindowClosed undoes both, unless
 * another window opens first and cancels it. The shop also uses the flag and the delay, but pauses
 * the level and disables the game canvas as well. Window handles are tested before use, so an
 * empty one is skipped.
 */
#include "game/ui/UiController.h"

#include <vector>

#include "engine/input/Input.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/LevelField.h"
#include "game/ui/LoseWindow.h"
#include "game/ui/SettingsMainMenuWindow.h"

namespace game {

UiController* UiController::instance = nullptr;

UiController::UiController() {
    instance = this;
}

UiController::~UiController() {
    // A newer controller may have taken the pointer already; destroying the older one must not
    // clear it.
    if (instance == this) instance = nullptr;
}

void UiController::Start() {
    // The bus is reached through game, a field filled in after construction, so listening waits
    // for Start.
    Listen();
    AddButtonSounds();
    if (auto* input = scene().GetSystem<engine::InputSystem>())
        input->backPressed.AddListener(this, [this] { OnBackKey(); });
}

void UiController::Listen() {
    if (!game) return;
    EventsController& e = game->events;
    e.showLoseWindow.AddListener(this, [this](bool h) { OnShowLoseWindow(h); });
    e.showRateUsWindow.AddListener(this, [this](const std::string& p) { OnShowRateUsWindow(p); });
    e.showSettingsWindow.AddListener(this, [this](bool m) { OnShowSettingsWindow(m); });
    e.showCubeCollapsedWindow.AddListener(this, [this](int n) { OnShowCubeCollapsed(n); });
    e.showBigCubeCollapsedWindow.AddListener(this, [this](int n) { OnShowBigCubeCollapsed(n); });
    e.showGetItemWindow.AddListener(this, [this](ItemData& item) { OnShowGetItemWindow(item); });
    e.showPrivacyWindow.AddListener(this, [this] { OnShowPrivacyWindow(); });
    e.showExitWindow.AddListener(this, [this](bool g) { OnShowExitWindow(g); });
    // These windows need nothing but the delayed release, so one closure serves all their closed
    // events.
    auto closed = [this] { OnWindowClosed(); };
    e.rateUsWindowClosed.AddListener(this, closed);
    e.settingsWindowClosed.AddListener(this, closed);
    e.cubeCollapsedClosed.AddListener(this, closed);
    e.bigCubeCollapsedClosed.AddListener(this, closed);
    e.getItemWindowClosed.AddListener(this, closed);
    e.privacyWindowClosed.AddListener(this, closed);
    e.exitWindowClosed.AddListener(this, [this] { OnExitWindowClosed(); });
}

// Every button of the scene, active or not, clicks through one shared listener; buttons made
// later (shop tiles) raise the sound themselves.
void UiController::AddButtonSounds() {
    std::vector<engine::GameObject*> roots;
    scene().GetRootObjects(roots);
    std::vector<engine::Button*> buttons;
    for (engine::GameObject* root : roots)
        root->GetComponentsInChildren<engine::Button>(buttons, true);
    // The game is looked up at each click, not when the listener is added; without one the click
    // is silent.
    const auto click = [this] {
        if (game) game->events.playSound.Invoke(SOUND_UI_BUTTON);
    };
    for (engine::Button* b : buttons)
        b->onClick.AddListener(this, click);
}

// ---------------------------------------------------------------------------------------------
// Show events

void UiController::OnShowLoseWindow(bool gotHighScore) {
    // This path does not go through SetAnyWindowActive. The lose window is known by its object's
    // active state, which IsLoseWindowActive reads for the other methods.
    LoseWindow* w = loseWindow.Get();
    if (!w) {
        engine::Log::Error("UiController: no lose window in the scene");
        return;
    }
    w->gameObject().SetActive(true);
    w->OnShow(gotHighScore);
}

// The window must not be null: callers test the handle first. The flag goes up before anything
// else, which also cancels a pending WindowClosed, and the object is activated before OnShow runs
// on it.
void UiController::ShowWindow(Window* window, const WindowShowArgs& args) {
    SetAnyWindowActive();
    window->gameObject().SetActive(true);
    window->OnShow(args);
}

void UiController::OnShowRateUsWindow(const std::string& placement) {
    if (Window* w = rateUsWindow.Get()) ShowWindow(w, {.placement = placement});
}

void UiController::OnShowSettingsWindow(bool) {
    Window* w = settingsWindow.Get();
    if (!w) return;
    // The settings and the item window exclude each other: whichever is up makes the other's show
    // event drop. Returning here, before SendEvent, keeps a dropped opening out of the reports.
    if (Window* item = getItemWindow.Get(); item && item->gameObject().activeSelf()) return;
    SendEvent("settings");
    ShowWindow(w, {});
}

void UiController::OnShowCubeCollapsed(int number) {
    Window* w = cubeCollapsedWindow.Get();
    // A collapse message that arrives with the lose window up is dropped before it can raise the
    // flag or stop the timer.
    if (!w || IsLoseWindowActive()) return;
    ShowWindow(w, {.number = number});
}

void UiController::OnShowBigCubeCollapsed(int number) {
    Window* w = bigCubeCollapsedWindow.Get();
    if (!w || IsLoseWindowActive()) return;
    ShowWindow(w, {.number = number});
}

void UiController::OnShowGetItemWindow(ItemData& item) {
    Window* w = getItemWindow.Get();
    if (!w) return;
    if (Window* s = settingsWindow.Get(); s && s->gameObject().activeSelf()) return;
    SetAnyWindowActive();
    // ShowWindow is not used because this window activates itself in OnShow. It receives the
    // address of the caller's item.
    w->OnShow({.item = &item});
}

void UiController::OnShowPrivacyWindow() {
    // This handle holds a plain object rather than a Window, so it is only activated and gets no
    // OnShow.
    engine::GameObject* w = privacyWindow.Get();
    if (!w) return;
    SetAnyWindowActive();
    w->SetActive(true);
}

void UiController::OnShowExitWindow(bool fromGame) {
    if (Window* w = exitWindow.Get()) ShowWindow(w, {.fromGame = fromGame});
}

// The open window takes the back key; in play it asks for the exit window (when there is one:
// otherwise the level would pause with nothing to resume it). The main menu's settings close;
// the terms prompt holds the flag and so keeps the key until it is accepted.
void UiController::OnBackKey() {
    // The lose window swallows the key, ahead even of the shop.
    if (IsLoseWindowActive()) return;
    // The shop and its overlays draw over everything else that can be up with them.
    if (_shopOpen && hooks.shopBackKey && hooks.shopBackKey()) return;
    // Only the first active window in this order gets the key, so with the exit and settings
    // windows both up one press reaches the exit window alone.
    for (Window* w : {exitWindow.Get(), getItemWindow.Get(), settingsWindow.Get(),
                      rateUsWindow.Get(), bigCubeCollapsedWindow.Get(), cubeCollapsedWindow.Get()})
        if (w && w->gameObject().activeSelf()) {
            w->OnBackPressed();
            return;
        }
    if (SettingsMainMenuWindow* s = settingsMainMenuWindow.Get();
        s && s->gameObject().activeSelf()) {
        s->CloseWindow();
        return;
    }
    if (Window* menu = mainMenuWindow.Get(); menu && menu->gameObject().activeSelf()) {
        menu->OnBackPressed();
        return;
    }
    // The flag stays up for kCloseDelay after a close, so a second press within that time does not
    // ask for the exit window.
    if (anyWindowIsActive || !exitWindow) return;
    if (game) game->events.showExitWindow.Invoke(true);
}

// ---------------------------------------------------------------------------------------------
// The active-window flag and the level timer

LevelController* UiController::Level() const {
    return game ? game->levelController : nullptr;
}

void UiController::SetLevelTimer(bool running) {
    if (LevelController* lc = Level()) lc->SetLevelTimerRunning(running);
}

void UiController::SetAnyWindowActive() {
    anyWindowIsActive = true;
    SetLevelTimer(false);
    // When one window closes and another opens within the delay, the pending call would otherwise
    // lower the flag and restart the timer under the new window.
    CancelInvoke(&UiController::WindowClosed);
}

void UiController::OnWindowClosed() {
    // Restarts the delay instead of stacking calls: closes at 0 and 0.03 s end in a single
    // WindowClosed at 0.08 s.
    CancelInvoke(&UiController::WindowClosed);
    Invoke(&UiController::WindowClosed, kCloseDelay);
}

void UiController::WindowClosed() {
    SetLevelTimer(true);
    anyWindowIsActive = false;
}

void UiController::SupressInput() {
    // Borrows the close path without a window: the flag is up for kCloseDelay, then WindowClosed
    // lowers it and also sets the level timer running.
    anyWindowIsActive = true;
    OnWindowClosed();
}

// ---------------------------------------------------------------------------------------------
// The shop

void UiController::SuppressGraphicRaycaster() {
    if (engine::GraphicRaycaster* r = raycaster.Get()) r->SetEnabled(false);
    // The pause counts from the latest call: opening the shop at 0 and closing it at 0.1 s brings
    // hit testing back at 0.3 s, not at 0.2 s.
    CancelInvoke(&UiController::EnableGraphicRaycaster);
    Invoke(&UiController::EnableGraphicRaycaster, kRaycasterPause);
}

void UiController::EnableGraphicRaycaster() {
    if (engine::GraphicRaycaster* r = raycaster.Get()) r->SetEnabled(true);
}

void UiController::OpenShop() {
    // Until the shop exists there is nothing to close it again: the tap does nothing.
    if (!hooks.showShopWindow) return;
    SuppressGraphicRaycaster();
    anyWindowIsActive = true;
    if (engine::Canvas* c = _gameCanvas.Get()) c->SetEnabled(false);
    SetLevelTimer(false);
    // Pausing also holds the level's timers, so the next cube waits for the shop to close.
    if (LevelController* lc = Level()) lc->Pause(true);
    SendEvent("shop");
    // Set before the hook runs, so that IsShopOpen already answers true to whatever the hook
    // calls.
    _shopOpen = true;
    hooks.showShopWindow();
}

void UiController::CloseShop() {
    _shopOpen = false;
    SuppressGraphicRaycaster();
    // Input stays off for kCloseDelay more, while the timer and the level resume at once below.
    anyWindowIsActive = true;
    OnWindowClosed();
    if (engine::Canvas* c = _gameCanvas.Get()) c->SetEnabled(true);
    SetLevelTimer(true);
    if (LevelController* lc = Level()) lc->Pause(false);
}

// ---------------------------------------------------------------------------------------------
// Closing groups of windows

bool UiController::IsLoseWindowActive() const {
    const LoseWindow* w = loseWindow.Get();
    return w && w->gameObject().activeSelf();
}

bool UiController::IsSettingsWindowInGameActive() const {
    const Window* w = settingsWindow.Get();
    return w && w->gameObject().activeSelf();
}

void UiController::CloseSettingsWindowInGame() {
    if (Window* w = settingsWindow.Get()) w->CloseWindow();
}

// Deactivates the window directly instead of through its CloseWindow, so the closed event is
// raised here; the listener added in Listen then starts the delayed release. The event goes out
// even if the window was not up.
void UiController::CloseSettingsWindow() {
    if (Window* w = settingsWindow.Get()) w->gameObject().SetActive(false);
    if (game) game->events.settingsWindowClosed.Invoke();
}

void UiController::CloseCubeCollapsedWindows() {
    if (Window* w = cubeCollapsedWindow.Get()) w->gameObject().SetActive(false);
    if (Window* w = bigCubeCollapsedWindow.Get()) w->gameObject().SetActive(false);
    // One event stands for both windows; in this class their two closed events lead to the same
    // handler.
    if (game) game->events.cubeCollapsedClosed.Invoke();
}

void UiController::CloseAllWindows() {
    if (LoseWindow* w = loseWindow.Get()) w->gameObject().SetActive(false);
    for (Window* w : {rateUsWindow.Get(), settingsWindow.Get(), cubeCollapsedWindow.Get(),
                      bigCubeCollapsedWindow.Get(), getItemWindow.Get()})
        if (w) w->gameObject().SetActive(false);
    if (engine::GameObject* p = privacyWindow.Get()) p->SetActive(false);
    if (Window* w = exitWindow.Get()) w->gameObject().SetActive(false);
    // No closed events are raised here. The flag and the timer are reset at once, and the pending
    // call is cancelled first so that it cannot run later under a newly opened window.
    CancelInvoke(&UiController::WindowClosed);
    WindowClosed();
}

void UiController::SendEvent(const std::string& windowId) {
    if (!game || !hooks.openWindowEvent) return;
    hooks.openWindowEvent(windowId, game->level(), game->TimeOnLevel(), game->gameData.fireNumber);
}

}  // namespace game
