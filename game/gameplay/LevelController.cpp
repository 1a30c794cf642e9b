#include "game/gameplay/LevelController.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/Core.h"
#include "engine/platform/Platform.h"
#include "engine/tween/Tween.h"
#include "game/gameplay/Board.h"
#include "game/gameplay/Cube.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelConfig.h"
#include "game/gameplay/LevelDataSerializer.h"
#include "game/gameplay/LevelField.h"
#include "game/gameplay/MainConfig.h"
#include "game/gameplay/SceneSky.h"
#include "game/gameplay/TimeUtils.h"
#include "game/save/SaveController.h"

namespace game {

namespace {
const GameplayServices& Services() {
    return GameController::instance->services();
}
EventsController* Events() {
    return GameController::instance ? &GameController::instance->events : nullptr;
}
GameData* Data() {
    return GameController::instance ? &GameController::instance->gameData : nullptr;
}

void ReturnBoard(engine::GameObject& board) {
    if (engine::PoolDictionary* pools = Services().effects->ObjectPool())
        pools->Despawn("level", board);
    else
        engine::Destroy(&board);
}

void ShowBanner() {
    Services().ads->ShowBanner();
}
}  // namespace

void LevelController::Start() {
    _numbers.reserve(32);  // the distinct numbers on a board: every power of two and a few more
    if (EventsController* e = Events()) {
        e->restartGame.AddListener(this, [this] { OnRestartGame(); });
        e->reviveGame.AddListener(this, [this] { OnReviveGame(); });
    }
}

void LevelController::Update() {
    if (levelTimerState) levelTimer += engine::Time::deltaTime();
    SaveIfSettled();
}

// ---------------------------------------------------------------------------------------------
// Score

void LevelController::SetScore(int value) {
    _score = value;
    EventsController* e = Events();
    if (!e) return;
    e->scoreChanged.Invoke(value);
    e->levelProgressChanged.Invoke(static_cast<float>(value) /
                                   static_cast<float>(levelTargetScore));
    const GameData* d = Data();
    if (!d) return;
    if (d->level == 0 && d->gameStarts == 1 && d->highScore == 0) return;
    if (value != 0 && !gotHighScore) {
        if (value > d->highScore) {
            gotHighScore = true;
            e->newHighscore.Invoke(value);
        }
    } else if (value > d->highScore) {
        e->highScoreChanged.Invoke(value);
    }
}

void LevelController::AddScore(int amount) {
    const long long sum = static_cast<long long>(_score) + amount;
    SetScore(sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : static_cast<int>(sum));
}

void LevelController::SetHighScore(int value) {
    GameData* d = Data();
    if (!d) return;
    d->highScore = value;
    GameController::instance->SaveGame();
}

int LevelController::fireNumber() const {
    const GameData* d = Data();
    return d ? d->fireNumber : _fireNumberNoRecord;
}

void LevelController::SetFireNumber(int value) {
    if (GameData* d = Data())
        d->fireNumber = value;
    else
        _fireNumberNoRecord = value;
}

// ---------------------------------------------------------------------------------------------
// Level start

void LevelController::StartLevel(const LevelConfig* config, int, int levIndex, bool instant) {
    if (!config) {
        engine::Log::Error("LevelController: no level configuration; the level is not started");
        return;
    }
    levelConfig = config;
    levelTargetScore = kTargetScore;
    SetScore(0);
    cubeLastNumber = 0;
    gotHighScore = isFailed = isCompleted = false;
    levelIndex = levIndex;

    levelTimer = 0;
    if (!levelTimeLoaded) {
        if (GameData* d = Data()) {
            levelTimer = d->timeOnLevel;
            if (!std::isfinite(levelTimer) || levelTimer < 0) {
                engine::Log::Warning("LevelController: gameData.dat: timeOnLevel is " +
                                     std::to_string(levelTimer) + "; 0 used");
                levelTimer = 0;
            }
            d->timeOnLevel = 0;
        }
        levelTimeLoaded = true;
    }
    shuffleDictionary.clear();

    if (MainConfig::instance && MainConfig::instance->aimingMarker) {
        engine::GameObject& marker = scene().Instantiate(*MainConfig::instance->aimingMarker);
        aimingMarker = &marker;
        aimingScale = marker.transform().localScale();
        marker.SetActive(false);
    }
    CreateLevel(config, instant);
    SceneSky::Set(config->env.skybox);
    if (EventsController* e = Events()) e->showHint.Invoke(true);
    ShowBanner();
}

void LevelController::CreateLevel(const LevelConfig* config, bool instant) {
    startAnimationPlaying = true;
    engine::PoolDictionary* pools = Services().effects->ObjectPool();
    engine::GameObject* board = pools ? pools->Spawn("level") : nullptr;
    LevelField* field = board ? board->GetComponent<LevelField>() : nullptr;
    if (!field) {
        engine::Log::Error(
            "LevelController: the \"level\" pool gave no board; the level cannot be played");
        startAnimationPlaying = false;
        return;
    }
    levelGO = board;
    levelField = field;
    field->SetBoard(floorTexture, floorColor, borderColor);
    board->transform().SetPosition(instant ? engine::Vector3::Zero()
                                           : engine::Vector3{0, 0, kFlyInFrom});

    field->levelConfig = config;
    field->SetLevelController(this);
    if (!instant) {
        engine::Handle<LevelController> self(this);
        engine::Tweens::MoveZ(board->transform(), 0, kFlyDuration).OnComplete([self] {
            if (self) self->OnLevelFlyToStart();
        });
        field->ToggleCubePhysics(false, false);
        field->DisableCubes();
    }

    SaveController* saves = SaveController::instance;
    if (!saves || !saves->HasLevelSave() || GameController::movieMode) {
        if (instant) OnLevelFlyToStart();
        SetFireNumber(0);
        return;
    }
    game::LoadLevel(*saves, *this);
    startAnimationPlaying = false;
    CreateCube(nullptr);
}

void LevelController::OnLevelFlyToStart() {
    LevelField* field = levelField.Get();
    if (!field) return;
    field->CreateCubesFromLevelConfig();
    field->ToggleCubePhysics(true, false);
    field->PlayStartAnimation(
        engine::Action::Bind(this, &LevelController::OnStartAnimationFinished));
}

void LevelController::OnStartAnimationFinished() {
    startAnimationPlaying = false;
    CreateCube(nullptr);
}

void LevelController::LoadLevel(const LevelData& levelData) {
    SetScore(levelData.levelScore);
    if (GameData* d = Data(); d && d->highScore < _score) SetHighScore(_score);
    savedCubeNumber = levelData.savedCubeNumber;
    if (LevelField* field = levelField.Get()) field->LoadLevel(levelData);
}

// ---------------------------------------------------------------------------------------------
// Clearing

void LevelController::ClearLevel(bool immediate) {
    settledSave.Done();
    CancelFiringBlock();
    levelConfig = nullptr;
    if (engine::GameObject* marker = aimingMarker.Get()) engine::Destroy(marker);
    aimingMarker.Reset();

    if (LevelField* field = levelField.Get()) {
        // A fly-in or start animation still running would call back into the next level.
        engine::Tweens::KillByTarget(field->transform());
        field->StopStartAnimation();
        if (immediate) {
            levelTransition = false;
            field->Clear();
            ReturnBoard(field->gameObject());
        } else {
            // A board still flying away from an earlier restart goes back at once.
            if (oldLevelField && oldLevelField.Get() != field) OnOldLevelFlyAway();
            oldLevelField = field;
            oldLevel = &field->gameObject();
            levelTransition = true;
            field->ToggleCubePhysics(false, false);
            engine::Handle<LevelController> self(this);
            engine::Tweens::MoveZ(field->transform(), kFlyAwayTo, kFlyDuration).OnComplete([self] {
                if (self) self->OnOldLevelFlyAway();
            });
        }
    }
    levelGO.Reset();
    levelField.Reset();
    StopFlyingCube();
}

void LevelController::OnOldLevelFlyAway() {
    levelTransition = false;
    LevelField* field = oldLevelField.Get();
    oldLevelField.Reset();
    oldLevel.Reset();
    if (!field) return;
    engine::Tweens::KillByTarget(field->transform());
    field->Clear();
    ReturnBoard(field->gameObject());
}

void LevelController::StopFlyingCube() {
    DisableAiming();
    if (engine::GameObject* go = cubeGO.Get()) {
        engine::Tweens::KillByTarget(go->transform());
        engine::Destroy(go);
    }
    cubeGO.Reset();
    cube.Reset();
    if (TimeUtils::instance)
        TimeUtils::instance->StopCallLater(
            engine::Action::Bind(this, &LevelController::CreateNextCube));
}

// A shuffle's pending unblock would put a cube in hand on the next board, or at the lose
// window; revive and the next level bring their own cube.
void LevelController::CancelFiringBlock() {
    if (TimeUtils::instance)
        TimeUtils::instance->StopCallLater(
            engine::Action::Bind(this, &LevelController::EnableFiring));
    if (!fireDisabled) return;
    fireDisabled = false;
    if (LevelField* field = levelField.Get()) field->DisableShakeBlocker();
}

// ---------------------------------------------------------------------------------------------
// End of a run, revive, restart

void LevelController::OnCubeInLoseZone(Cube* c) {
    loseCube = c;
    if (levelTransition || isFailed) return;
    isFailed = true;
    ShowLevelFinish();
}

void LevelController::CompleteLevel() {
    if (levelTransition || isFailed || isCompleted) return;
    isCompleted = true;
    ShowLevelFinish();
}

void LevelController::ShowLevelFinish() {
    settledSave.Done();
    if (const GameData* d = Data(); d && (d->highScore == 0 || gotHighScore)) SetHighScore(_score);
    if (SaveController::instance) SaveController::instance->DeleteLevelSave();
    if (EventsController* e = Events()) e->showLoseWindow.Invoke(gotHighScore);
    if (MainConfig::instance && MainConfig::instance->victoryEffect && levelGO) {
        const engine::Template& victory = *MainConfig::instance->victoryEffect;
        engine::Transform* under = &levelGO->transform();
        if (!Services().effects->SpawnEffect(victory, {0, 4, -2}, under))
            scene().Instantiate(victory, under).transform().SetPosition({0, 4, -2});
    }
    if (LevelField* field = levelField.Get()) field->ToggleCubePhysics(false, false);
    CancelFiringBlock();
    StopFlyingCube();
}

void LevelController::OnRestartGame() {
    levelFailed.Invoke();
}

void LevelController::OnReviveGame() {
    isFailed = false;
    LevelField* field = levelField.Get();
    if (field) {
        field->ClearCubesInDeathZone();
        field->ToggleCubePhysics(true, false);
        if (Cube* lc = loseCube.Get(); lc && !lc->gameObject().IsDestroyQueued())
            field->RemoveCube(lc);
    }
    loseCube.Reset();
    CreateCube(nullptr);
    BoardChanged();
    ShowBanner();
}

void LevelController::OnManualRestartFromSettings() {
    const GameData* d = Data();
    if (!d) return;
    if (d->highScore == 0 || gotHighScore) SetHighScore(_score);
    if (d->highScore < _score) SetHighScore(_score);
}

// ---------------------------------------------------------------------------------------------
// Pause and save

void LevelController::Pause(bool value) {
    if (LevelField* field = levelField.Get()) field->ToggleCubePhysics(!value, true);
    if (TimeUtils::instance) TimeUtils::instance->isPaused = value;
}

void LevelController::SaveState() {
    if (!CanSave()) return;
    engine::Log::Info("Saving game");
    WriteState();
}

void LevelController::WriteState() {
    settledSave.Done();
    if (!SaveController::instance) return;
    if (GameData* d = Data()) d->timeOnLevel = levelTimer;
    if (GameController::instance) GameController::instance->SaveGame();
    game::SaveLevel(*SaveController::instance, this);
}

void LevelController::SaveIfSettled() {
    if (!settledSave.pending()) return;
    if (!levelField || !CanSave()) {
        settledSave.Done();
        return;
    }
    if (!settledSave.Due(engine::Time::time(), CubeInFlight())) return;
    // Saved after every shot: a sync would stall this frame for milliseconds, and the rename
    // alone keeps the files whole when the process is killed. Quitting syncs.
    const engine::Storage::UnsyncedWrites unsynced;
    WriteState();
}

void LevelController::BoardChanged() {
    settledSave.Changed(engine::Time::time());
}

bool LevelController::CubeInFlight() const {
    const LevelField* field = levelField.Get();
    if (!field) return false;
    for (const auto& h : field->cubes)
        if (const Cube* c = h.Get();
            c && !c->clearing && (c->flying || c->justFired || c->shuffling))
            return true;
    return false;
}

void LevelController::OnApplicationPause(bool paused) {
    if (paused) SaveState();
}

void LevelController::OnApplicationQuit() {
    SaveState();
}

int LevelController::GetCurrentCubeNumber() const {
    const Cube* c = cube.Get();
    return c && !cubeFired ? c->number : 0;
}

void LevelController::SetBoard(const std::string& texture, engine::Color floor,
                               engine::Color borders) {
    floorTexture = texture;
    floorColor = floor;
    borderColor = borders;
    if (LevelField* field = levelField.Get()) field->SetBoard(texture, floor, borders);
}

// ---------------------------------------------------------------------------------------------
// Helpers

engine::Transform* LevelController::BoardTransform() const {
    engine::GameObject* go = levelGO.Get();
    return go ? &go->transform() : nullptr;
}

void LevelController::RaiseScoreFly(int amount, engine::Vector3 position) {
    if (EventsController* e = Events()) e->scoreFly.Invoke(amount, position);
}

void LevelController::RaiseSound(const std::string& id) {
    if (EventsController* e = Events()) e->playSound.Invoke(id);
}

}  // namespace game
