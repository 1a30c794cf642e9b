/*
 * Drives the game from launch through each run. Awake checks the wiring, Start loads the records,
 * and Init subscribes to the level and window events before starting the first level. When a run
 * ends, the handlers advance and save the level number, then start the next level or ask for a
 * rating. Game data and analytics are separate records with separate saves, and most paths
 * tolerate a missing level controller or save controller.
 */
#include "game/gameplay/GameController.h"

#include <cmath>

#include "engine/core/Core.h"
#include "engine/math/Math.h"
#include "game/gameplay/GameClock.h"
#include "game/gameplay/InputController.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/MainConfig.h"
#include "game/gameplay/Timestamp.h"
#include "game/gameplay/Wired.h"
#include "game/save/SaveController.h"

namespace game {

GameController* GameController::instance = nullptr;
bool GameController::movieMode = false;
bool GameController::useShuffle = false;
bool GameController::randomFirstLevel = false;

namespace {
const char* const kGameDataFile = "/gameData.dat";
// Seconds of total play time, in the same order as the flags listed in Update.
constexpr int kPlayTimeMilestones[] = {1000, 1800, 2300};

bool IsPowerOfTwo(int n) {
    // Clearing the lowest set bit leaves zero only for a power of two: 8 & 7 is 0, while 6 & 5 is
    // 4.
    return n > 0 && (n & (n - 1)) == 0;
}
}  // namespace

GameController::GameController(const GameplayServices& services) : _services(services) {
    instance = this;
}

GameController::~GameController() {
    // A controller that has already been replaced must not wipe its successor's pointer.
    if (instance == this) instance = nullptr;
}

void GameController::Awake() {
    engine::Application::SetTargetFrameRate(60);
    instance = this;
    // Either component may be absent, so later uses test for null.
    levelController = GetComponent<LevelController>();
    inputController = GetComponent<InputController>();
    // Checked before the first service is used below, with all the missing names gathered into one
    // message.
    if (const std::vector<std::string> missing = _services.Missing(); !missing.empty()) {
        std::string names;
        for (const std::string& name : missing)
            names += (names.empty() ? "" : ", ") + name;
        StopTheStart("GameController: the scene wired no " + names);
    }
    if (levelController && !config)
        StopTheStart("GameController: the scene wired no configuration");
    _services.startup->InitSocialSdk();
    _services.startup->EnableAnalyticsCollection();
}

void GameController::Start() {
    SaveController* saves = SaveController::instance;
    if (movieMode || !saves) {
        // Movie mode and a game without saves begin from a fresh record with vibration, sounds and
        // music on.
        gameData = GameData{};
        gameData.settingsVibration = gameData.settingsSounds = gameData.settingsMusic = true;
    } else {
        gameData = saves->Load(kGameDataFile);
    }
    // SaveGame writes nothing until this is set, so it must come before Init, which saves.
    gameData.inited = true;
    if (saves) analyticsData = saves->LoadAnalytics();
    // Init raises gameStarts later, so zero here still means the first launch. Moving the
    // increment ahead of this test would lose the first-start timestamp.
    if (gameData.gameStarts == 0) {
        analyticsData.firstStartTimestamp = Timestamp::get();
        if (saves) saves->SaveAnalytics(analyticsData);
    }
    // Without saves there is no stored play time to continue from.
    if (GameClock::Instance && saves)
        GameClock::Instance->StartPlayTime = static_cast<float>(analyticsData.playTime);
    // Counts from zero in each launch, whatever the loaded record held.
    analyticsData.adsCount = 0;
    _services.startup->RunIntegration();
    Init();
}

void GameController::Init() {
    if (levelController) {
        levelController->levelCompleted.AddListener(this, [this] { OnLevelCompleted(); });
        levelController->levelFailed.AddListener(this, [this] { OnLevelFailed(); });
    }
    // Each window that pauses the level here has a matching closed event that resumes it. A new
    // modal window needs both halves, or the level stays paused.
    auto resume = [this] { ResumeLevel(); };
    events.showRateUsWindow.AddListener(this, [this](const std::string&) { PauseLevel(); });
    events.showSettingsWindow.AddListener(this, [this](bool) { PauseLevel(); });
    events.showCubeCollapsedWindow.AddListener(this, [this](int) { PauseLevel(); });
    events.showBigCubeCollapsedWindow.AddListener(this, [this](int) { PauseLevel(); });
    events.showExitWindow.AddListener(this, [this](bool) { PauseLevel(); });
    events.rateUsWindowClosed.AddListener(this, resume);
    events.settingsWindowClosed.AddListener(this, resume);
    events.cubeCollapsedClosed.AddListener(this, resume);
    events.bigCubeCollapsedClosed.AddListener(this, resume);
    events.exitWindowClosed.AddListener(this, resume);

    // Raised before StartLevel, which hands the count to the level controller.
    gameData.gameStarts = engine::Mathf::AddSaturated(gameData.gameStarts, 1);
    SaveGame();
    _services.hud->UpdateIngameUi();
    _services.music->InitSound();
    // The ad service may offer no mute signal, in which case nothing is subscribed.
    if (engine::Signal<bool>* mute = _services.ads->OnMuteGame())
        mute->AddListener(this, [this](bool m) { MuteGame(m); });
    if (levelController) _services.hud->InitBoosters(*levelController);
    _services.startup->InitRemoteConfig([] {});
    // Although false is passed, firstTimeStart makes this first start instant.
    StartLevel(false);
    if (movieMode) _services.hud->HideIngameUi();
}

// ---------------------------------------------------------------------------------------------

void GameController::SetLevel(int value) {
    // Stored before the event is raised, so listeners that read the record see the new level.
    // Nothing is saved here; callers follow with SaveGame.
    gameData.level = value;
    events.levelChanged.Invoke(value);
}

void GameController::SetCoins(int value) {
    gameData.coins = value;
    events.coinsChanged.Invoke(value);
}

int GameController::TimeOnLevel() const {
    return levelController ? static_cast<int>(std::lround(levelController->LevelTime())) : 0;
}

void GameController::StartLevel(bool instant) {
    if (!levelController) return;
    // The board is cleared before the configuration is looked up, so an unknown level leaves it
    // empty and firstTimeStart unchanged.
    levelController->ClearLevel(false);
    const LevelConfig* levelConfig = config ? config->GetLevelConfig(gameData.level) : nullptr;
    if (!levelConfig) {
        engine::Log::Error("GameController: no level configuration for level " +
                           std::to_string(gameData.level));
        return;
    }
    levelController->StartLevel(levelConfig, gameData.gameStarts, gameData.level,
                                firstTimeStart || instant);
    events.levelChanged.Invoke(gameData.level);
    firstTimeStart = false;
}

void GameController::ShowMainMenu() {
    if (!levelController) return;
    // The state is saved while the level is still in place, before it is cleared.
    levelController->SaveState();
    levelController->ClearLevel(true);
}

void GameController::StartMenuClicked() {
    if (mainMenuTemplate) {
        engine::Destroy(mainMenuTemplate);
        // Nulled so that a second click does not destroy the menu again.
        mainMenuTemplate = nullptr;
    }
    if (inputController) inputController->active = true;
    StartLevel(false);
}

// A restart moves on to the next number: from level 7 the player gets level 8. The saved run is
// deleted and the counters are stored before StartLevel, so the new level does not begin from the
// abandoned one.
void GameController::RestartLevel() {
    if (levelController) levelController->OnManualRestartFromSettings();
    if (SaveController::instance) SaveController::instance->DeleteLevelSave();
    ResetCubeShow();
    SetLevel(engine::Mathf::AddSaturated(gameData.level, 1));
    SaveGame();
    StartLevel(false);
}

void GameController::ResetCubeShow() {
    gameData.show64 = gameData.show128 = gameData.show256 = false;
}

void GameController::AcceptTerms() {
    gameData.tosAccepted = true;
    SaveGame();
}

void GameController::SetVibration(bool on) {
    // The same order holds for the three settings: store, notify, save. Listeners that read the
    // record during the event find the new value.
    gameData.settingsVibration = on;
    events.settingsVibrationChanged.Invoke(on);
    SaveGame();
}

void GameController::SetSounds(bool on) {
    gameData.settingsSounds = on;
    events.settingsSoundChanged.Invoke(on);
    SaveGame();
}

void GameController::SetMusic(bool on) {
    gameData.settingsMusic = on;
    events.settingsMusicChanged.Invoke(on);
    SaveGame();
}

void GameController::RateUsShown() {
    analyticsData.lastRateUsTimestamp = Timestamp::get();
    analyticsData.rateUsLevel = level();
    if (SaveController::instance) SaveController::instance->SaveAnalytics(analyticsData);
}

void GameController::PlayerRated() {
    gameData.rateUsWasMade = true;
    SaveGame();
}

void GameController::SaveGame() {
    // Does nothing before Start has filled the record, which keeps an empty one from overwriting
    // the player's file.
    if (gameData.inited && SaveController::instance)
        SaveController::instance->Save(gameData, kGameDataFile);
}

void GameController::ProcessInputMove(engine::Vector2 delta) {
    // Input is dropped while the time scale is zero.
    if (engine::Time::timeScale() != 0 && levelController) levelController->ProcessInputMove(delta);
}

void GameController::ProcessInputFire() {
    if (engine::Time::timeScale() != 0 && levelController) levelController->ProcessInputFire();
}

void GameController::OnLevelCompleted() {
    SetLevel(engine::Mathf::AddSaturated(gameData.level, 1));
    SaveGame();
    ResetCubeShow();
    StartLevel(false);
}

void GameController::OnLevelFailed() {
    // The flags are reset before SaveGame so that the cleared values are stored too.
    ResetCubeShow();
    SetLevel(engine::Mathf::AddSaturated(gameData.level, 1));
    SaveGame();
    // Both rating checks see the level already advanced: failing level 20 asks about 21. When one
    // applies, the method returns without showing an ad or starting a level, and the event also
    // pauses the level through the listener set in Init.
    if (_services.reports->NeedToShowRateUsLevel(gameData.level)) {
        events.showRateUsWindow.Invoke("after_level_20");
        return;
    }
    if (_services.reports->NeedToShowRateUsTime(gameData.level)) {
        events.showRateUsWindow.Invoke("after_20_min");
        return;
    }
    _services.ads->ShowVideo(false, PL_INTER_LEVEL_END, nullptr, false);
    StartLevel(false);
}

void GameController::PauseLevel() {
    if (levelController) levelController->Pause(true);
}

void GameController::ResumeLevel() {
    if (levelController) levelController->Pause(false);
}

void GameController::MuteGame(bool mute) {
    engine::Log::Info(std::string("MuteGame ") + (mute ? "True" : "False"));
    _services.music->MuteMusic(mute);
}

// ---------------------------------------------------------------------------------------------
// Play time

int GameController::TotalPlayTime() const {
    // Without a clock the answer is the value of the last save, zero if there was none.
    if (GameClock::Instance) return GameClock::Instance->TimeInGame();
    return playTime;
}

void GameController::SavePlayTime() {
    if (!GameClock::Instance) {
        engine::Log::Warning("GameController: no game clock; play time not saved");
        return;
    }
    playTime = TotalPlayTime();
    analyticsData.playTime = playTime;
    if (SaveController::instance) SaveController::instance->SaveAnalytics(analyticsData);
}

void GameController::Update() {
    // Once all three milestones are flagged, there is nothing left to watch.
    if (analyticsData.playTime_1000 && analyticsData.playTime_1800 && analyticsData.playTime_2300)
        return;
    // A frame run in the background would count the stay before the clock leaves it out.
    if (scene().applicationPaused()) return;
    const int t = TotalPlayTime();
    bool* flags[] = {&analyticsData.playTime_1000, &analyticsData.playTime_1800,
                     &analyticsData.playTime_2300};
    for (int i = 0; i < 3; ++i) {
        // One milestone is handled per frame. At 1900 seconds with none flagged, this frame
        // reports 1000, the next reports 1800, and 2300 waits. The test is strict, so exactly 1000
        // does not count yet.
        if (t > kPlayTimeMilestones[i] && !*flags[i]) {
            *flags[i] = true;
            // Saved after the flag is set and before the report, so the stored record already
            // marks the milestone as done.
            SavePlayTime();
            _services.reports->ReportPlayTime(kPlayTimeMilestones[i]);
            return;
        }
    }
}

// ---------------------------------------------------------------------------------------------

int GameController::IndexOfCubeNumber(int cubeNumber, int zeroIndexNumber) {
    // Zero is also the proper result for equal numbers, so a caller cannot tell an error from the
    // first index by the value alone.
    if (cubeNumber < zeroIndexNumber) {
        engine::Log::Error(
            "Cube Number can't be less than Zero Index Number. Entered numbers cubeNumber=" +
            std::to_string(cubeNumber) + ", zeroIndexNumber=" + std::to_string(zeroIndexNumber));
        return 0;
    }
    // The loop below relies on this: doubling one power of two lands exactly on any larger one, so
    // it stops before n could overflow.
    if (!IsPowerOfTwo(cubeNumber) || !IsPowerOfTwo(zeroIndexNumber)) {
        engine::Log::Error(
            "Cube Number and Zero Index Number must be numbers with power of two. Entered numbers "
            "cubeNumber=" +
            std::to_string(cubeNumber) + ", zeroIndexNumber=" + std::to_string(zeroIndexNumber));
        return 0;
    }
    int index = 0;
    // For 16 counted from 2, n goes 2, 4, 8, 16 and the index is 3.
    for (int n = zeroIndexNumber; n < cubeNumber; n *= 2)
        ++index;
    return index;
}

}  // namespace game
