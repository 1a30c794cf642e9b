/*
 * Carries out the developer commands by driving the game controller, its current level and the
 * integration services. These are looked up again on each call rather than cached, so a command
 * issued while one is absent backs out early. Both level steps go through Restart, and the two
 * finishing commands read the level's state back to report what happened. The object's own state
 * is a reward count and a remembered banner flag, which stands in when there is no network to ask.
 */
#include "game/tools/DebugActions.h"

#include <algorithm>

#include "engine/core/Core.h"
#include "engine/math/Math.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"
#include "game/integration/HouseAdNetwork.h"
#include "game/integration/IAdsService.h"
#include "game/integration/IntegrationSubsystem.h"
#include "game/save/SaveController.h"
#include "game/ui/IngameUiController.h"

namespace game {

namespace {

void Note(const std::string& what) {
    engine::Log::Info("debug panel: " + what);
}

}  // namespace

DebugActions::DebugActions(GameController& game) : _game(&game) {}

LevelController* DebugActions::Level() const {
    GameController* g = Game();
    return g ? g->levelController : nullptr;
}

IAdsService* DebugActions::Ads() {
    IntegrationSubsystem* i = IntegrationSubsystem::Instance;
    return i ? i->AdsService : nullptr;
}

HouseAdNetwork* DebugActions::Network() {
    IntegrationSubsystem* i = IntegrationSubsystem::Instance;
    return i ? i->network() : nullptr;
}

// Both the game and its level must exist before anything is touched, so a refused restart leaves
// the stored snapshot alone. The new level is set before SaveGame, so the save is made with it
// already in place, and the board starts last.
bool DebugActions::Restart(int level) {
    GameController* g = Game();
    LevelController* l = Level();
    if (!g || !l) return false;
    // The stored snapshot belongs to the board being left; the next launch must not bring it
    // back on another level.
    if (SaveController::instance) SaveController::instance->DeleteLevelSave();
    g->ResetCubeShow();
    // Stepping down from level 0 asks for -1, which is clamped to 0: level 0 starts afresh and the
    // call still reports success.
    g->SetLevel(std::max(0, level));
    g->SaveGame();
    g->StartLevel(false);
    Note("level " + std::to_string(g->level()));
    return true;
}

bool DebugActions::LevelUp() {
    GameController* g = Game();
    return g && Restart(engine::Mathf::AddSaturated(g->level(), 1));
}

bool DebugActions::LevelDown() {
    GameController* g = Game();
    return g && Restart(g->level() - 1);
}

bool DebugActions::Win() {
    LevelController* l = Level();
    // A run that has already ended, or a level in transition, is refused so that the finish is not
    // triggered a second time.
    if (!l || l->isFailed() || l->isCompleted() || l->levelTransition()) return false;
    Note("win");
    l->CompleteLevel();
    return l->isCompleted();
}

bool DebugActions::Lose() {
    LevelController* l = Level();
    if (!l || l->isFailed() || l->isCompleted() || l->levelTransition()) return false;
    Note("lose");
    // No cube caused this loss, so null is passed to the handler. The result is then read from the
    // level instead of being assumed.
    l->OnCubeInLoseZone(nullptr);
    return l->isFailed();
}

bool DebugActions::ShowTestInterstitial() {
    IAdsService* ads = Ads();
    return ads && ads->ShowVideo(false, GameController::PL_INTER_CHEAT, nullptr, true);
}

bool DebugActions::ShowTestRewarded() {
    IAdsService* ads = Ads();
    // The return value is ShowVideo's own answer; the reward is counted separately in the
    // callback. That callback captures this, so the object has to outlive the advertisement.
    return ads && ads->ShowVideo(
                      true, GameController::PL_REWARDED_CHEAT,
                      [this] {
                          ++_rewards;
                          Note("rewarded test advertisement watched");
                      },
                      true);
}

bool DebugActions::ToggleBanner() {
    IAdsService* ads = Ads();
    if (!ads) return false;
    const HouseAdNetwork* network = Network();
    const bool shown = network ? network->bannerVisible() : _bannerShown;
    if (shown)
        ads->HideBanner();
    else
        ads->ShowBanner();
    // Without a network the new state is worked out: a banner that was shown is now hidden, and a
    // hidden one counts as shown only if advertisements are enabled.
    _bannerShown = network ? network->bannerVisible() : !shown && ads->AdsEnabled();
    return _bannerShown;
}

bool DebugActions::SaveLevel() {
    LevelController* l = Level();
    if (!l || !SaveController::instance || l->isFailed() || l->isCompleted() ||
        l->startAnimationPlaying())
        return false;
    l->SaveState();
    Note("level saved");
    return SaveController::instance->HasLevelSave();
}

bool DebugActions::LoadLevel() {
    GameController* g = Game();
    LevelController* l = Level();
    // The stored snapshot is checked before the board is cleared, so the current board is not
    // given up when there is nothing to rebuild from.
    if (!g || !l || !SaveController::instance || !SaveController::instance->HasLevelSave())
        return false;
    // As a start from the main menu: the board goes at once and the stored one comes back.
    l->ClearLevel(true);
    g->StartNewGame();
    Note("level loaded");
    return true;
}

void DebugActions::SetAdsEnabled(bool enabled) {
    IAdsService* ads = Ads();
    if (!ads) return;
    ads->SetAdsEnabled(enabled);
    // Only switching off touches the flag. After switching on again it stays false, so without a
    // network the next toggle asks for the banner to be shown.
    if (!enabled) _bannerShown = false;
}

bool DebugActions::adsEnabled() const {
    IAdsService* ads = Ads();
    return ads && ads->AdsEnabled();
}

bool DebugActions::ShowMediationDebugger() {
    HouseAdNetwork* network = Network();
    if (!network) return false;
    network->ShowMediationDebugger();
    return true;
}

void DebugActions::SetMovieMode(bool on) {
    // The flag is static, so it changes even when the game is gone and is not tied to this
    // object's lifetime. Only the HUD switch below needs a live scene.
    GameController::movieMode = on;
    GameController* g = Game();
    if (!g) return;
    if (engine::GameObject* hud = g->scene().Find("IngameUi");
        hud && hud->GetComponent<IngameUiController>())
        hud->SetActive(!on);
    Note(std::string("footage mode ") + (on ? "on" : "off"));
}

bool DebugActions::movieMode() const {
    return GameController::movieMode;
}

bool DebugActions::DropBomb() {
    LevelController* l = Level();
    // A booster replaces what is in hand, so there must be a cube there and firing must be
    // enabled. True means the request was made; unlike Win, nothing is read back.
    if (!l || !l->cubeInHand() || l->fireDisabled()) return false;
    l->CreateFreeBomb();
    return true;
}

bool DebugActions::DropHeart() {
    LevelController* l = Level();
    if (!l || !l->cubeInHand() || l->fireDisabled()) return false;
    l->CreateFreeHeart();
    return true;
}

}  // namespace game
