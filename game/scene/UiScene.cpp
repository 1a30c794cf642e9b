#include "game/scene/UiScene.h"

#include "engine/render/Render.h"
#include "game/integration/HouseAdNetwork.h"
#include "game/integration/IntegrationSubsystem.h"
#include "game/integration/SocialController.h"
#include "game/scene/SceneServices.h"
#include "game/ui/BigCubeCollapsedWindow.h"
#include "game/ui/CubeCollapsedWindow.h"
#include "game/ui/ExitWindow.h"
#include "game/ui/GetItemWindow.h"
#include "game/ui/IngameUiController.h"
#include "game/ui/LoseWindow.h"
#include "game/ui/LoseWindowAdPanel.h"
#include "game/ui/MainMenuWindow.h"
#include "game/ui/MenuFlow.h"
#include "game/ui/PrivacyWindowController.h"
#include "game/ui/RateUsWindow.h"
#include "game/ui/RewardedAdButton.h"
#include "game/ui/SettingsMainMenuWindow.h"
#include "game/ui/SettingsWindow.h"
#include "game/ui/UiBuilder.h"
#include "game/ui/UiController.h"
#include "game/ui/WindowLayouts.h"

namespace game {

namespace {

// The windows' requests to the leaderboard and the analytics service (window openings,
// ratings), which live in the integration package; its services may be missing (no settings
// record).
void WireUiHooks(UiController& ui, IntegrationSubsystem* integration) {
    ui.hooks.postScore = [integration](int score) {
        if (SocialController* social = integration ? integration->social() : nullptr)
            social->PostScore(score);
    };
    ui.hooks.showLeaderBoard = [integration] {
        if (SocialController* social = integration ? integration->social() : nullptr)
            social->ShowLeaderBoard();
    };
    ui.hooks.bannerHeight = [integration] {
        HouseAdNetwork* network = integration ? integration->network() : nullptr;
        return network && network->bannerVisible() ? HouseAdNetwork::kBannerHeight : 0.f;
    };
    ui.hooks.openWindowEvent = [integration](const std::string& windowId, int levelCount, int time,
                                             int throws) {
        if (integration && integration->AnalyticsService)
            integration->AnalyticsService->OpenWindowEvent(windowId, levelCount, time, throws);
    };
    ui.hooks.rateUs = [integration](const std::string& showReason, int rating) {
        if (integration && integration->AnalyticsService)
            integration->AnalyticsService->RateUs(showReason, rating);
    };
}

// The lose window's layout makes it bare: it and its revive button get their parts here.
LoseWindow& ConnectLoseWindow(const UiBuilder& b, LoseWindow& window) {
    window.game = b.game;
    window.windows = b.windows;
    if (LoseWindowAdPanel* panel = window.adPanel.Get())
        if (engine::Button* revive = panel->reviveButton.Get())
            if (auto* ad = revive->GetComponent<RewardedAdButton>()) ad->bus = b.bus();
    return window;
}

// The windows draw over the HUD.
constexpr int kHudOrder = 0;
constexpr int kWindowsOrder = 10;
}  // namespace

void BuildUserInterface(engine::Scene& scene, SceneServices& services, GameController& game,
                        UiController& ui, ItemController& items, MenuFlow& menus,
                        const GameContent& content) {
    // Headless scenes lay the controls out and hit-test them, but nothing draws the pictures.
    UiArt::SetEnabled(scene.GetSystem<engine::Renderer>() != nullptr);
    UiBuilder b{scene, &game, &ui, &items};

    engine::GameObject& hudCanvas = b.RootCanvas("GameCanvas", kHudOrder);
    IngameUiController& hud = BuildHud(b, hudCanvas);
    services.ingameUi = &hud;
    ui.ingameUi = &hud;
    ui._gameCanvas = hudCanvas.GetComponent<engine::Canvas>();

    engine::GameObject& windows = b.RootCanvas("WindowsCanvas", kWindowsOrder);
    ui.raycaster = windows.GetComponent<engine::GraphicRaycaster>();
    ui.loseWindow = &ConnectLoseWindow(b, BuildLoseWindow(b, windows));
    // The reward windows; the menus and prompts draw over them (a milestone may hand over
    // to the rate-us prompt).
    ui.cubeCollapsedWindow = &BuildCubeCollapsedWindow(b, windows, content);
    ui.bigCubeCollapsedWindow = &BuildBigCubeCollapsedWindow(b, windows, content);
    ui.getItemWindow = &BuildGetItemWindow(b, windows);
    // Later in the list draws over earlier: the main menu under its settings, the prompts over
    // both, the exit prompt over everything.
    MainMenuWindow& menu = BuildMainMenuWindow(b, windows);
    SettingsMainMenuWindow& menuSettings = BuildSettingsMainMenuWindow(b, windows);
    ui.mainMenuWindow = &menu;
    ui.settingsMainMenuWindow = &menuSettings;
    menus.mainMenu = &menu;
    menus.menuSettings = &menuSettings;
    menus.game = &game;
    menus.windows = &ui;
    ui.settingsWindow = &BuildSettingsWindow(b, windows);
    ui.rateUsWindow = &BuildRateUsWindow(b, windows);
    ui.privacyWindow = &BuildPrivacyWindow(b, windows).gameObject();
    ui.exitWindow = &BuildExitWindow(b, windows);
    WireUiHooks(ui, services.integration);
}

}  // namespace game
