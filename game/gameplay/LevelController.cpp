/*
 * Runs a level from the board's arrival to its departure and decides when its state reaches
 * storage. StartLevel resets the run and has CreateLevel take a board from the pool; a fresh board
 * gets its cubes and a start animation before the first cube comes into hand, while a saved one is
 * filled from storage. Losing and winning meet in ShowLevelFinish, after which a revive continues
 * on the same board and a restart is announced through levelFailed. ClearLevel must come before
 * the next StartLevel, which overwrites the board and marker handles without releasing what they
 * held.
 */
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
// The name must match the pool CreateLevel spawns from. With no pools to take the board back, it
// is destroyed instead.
void ReturnBoard(const GameplayServices& services, engine::GameObject& board) {
    if (engine::PoolDictionary* pools = services.effects->ObjectPool())
        pools->Despawn("level", board);
    else
        engine::Destroy(&board);
}

void ShowBanner(const GameplayServices& services) {
    services.ads->ShowBanner();
}
}  // namespace

const GameplayServices& LevelController::Services() const {
    return _game.services();
}
EventsController* LevelController::Events() const {
    return &_game.events;
}
GameData* LevelController::Data() const {
    return &_game.gameData;
}

void LevelController::Start() {
    _numbers.reserve(32);  // the distinct numbers on a board: every power of two and a few more
    if (EventsController* e = Events()) {
        e->restartGame.AddListener(this, [this] { OnRestartGame(); });
        e->reviveGame.AddListener(this, [this] { OnReviveGame(); });
    }
}

void LevelController::Update() {
    // The clock advances before the save, so a save made this frame includes this frame's time.
    if (_run.timerRunning) _run.timer += engine::Time::deltaTime();
    SaveIfSettled();
}

// ---------------------------------------------------------------------------------------------
// Score

void LevelController::SetScore(int value) {
    // Stored before the events go out, because levelProgress() reads it for the second one.
    _run.score = value;
    EventsController* e = Events();
    if (!e) return;
    e->scoreChanged.Invoke(value);
    e->levelProgressChanged.Invoke(levelProgress());
    const GameData* d = Data();
    if (!d) return;
    // In the very first run every point would beat a record of 0, so no high score is announced.
    if (d->level == 0 && d->gameStarts == 1 && d->highScore == 0) return;
    // The stored record stays as it was while the run goes on. With a record of 100, a score of 90
    // raises nothing, 120 raises newHighscore once, and a later 150 raises highScoreChanged.
    if (value != 0 && !_run.gotHighScore) {
        if (value > d->highScore) {
            _run.gotHighScore = true;
            e->newHighscore.Invoke(value);
        }
    } else if (value > d->highScore) {
        e->highScoreChanged.Invoke(value);
    }
}

void LevelController::AddScore(int amount) {
    // Summed in 64 bits so the addition cannot overflow: 2147483000 plus 1000 gives 2147484000,
    // which is then held at 2147483647.
    const long long sum = static_cast<long long>(_run.score) + amount;
    SetScore(sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : static_cast<int>(sum));
}

void LevelController::SetHighScore(int value) {
    GameData* d = Data();
    if (!d) return;
    d->highScore = value;
    _game.SaveGame();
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
    _board.config = config;
    // Set before the score, whose progress event divides by this target.
    _run.targetScore = kTargetScore;
    SetScore(0);
    _hand.lastNumber = 0;
    _run.gotHighScore = _run.failed = _run.completed = false;
    _run.index = levIndex;

    _run.timer = 0;
    // Only the first level started in a session continues the recorded time; later ones start at
    // 0. The record's copy is zeroed once taken, and WriteState fills it again.
    if (!_run.timeLoaded) {
        if (GameData* d = Data()) {
            _run.timer = d->timeOnLevel;
            // A NaN or infinite time would survive every later addition, so it is replaced here
            // along with negative values.
            if (!std::isfinite(_run.timer) || _run.timer < 0) {
                engine::Log::Warning("LevelController: gameData.dat: timeOnLevel is " +
                                     std::to_string(_run.timer) + "; 0 used");
                _run.timer = 0;
            }
            d->timeOnLevel = 0;
        }
        _run.timeLoaded = true;
    }
    _run.shuffledBy.clear();

    if (_game.config && _game.config->aimingMarker) {
        engine::GameObject& marker = scene().Instantiate(*_game.config->aimingMarker);
        _hand.aimingMarker = &marker;
        // The authored scale is kept in the hand beside the marker, which stays hidden until
        // aiming begins.
        _hand.aimingScale = marker.transform().localScale();
        marker.SetActive(false);
    }
    CreateLevel(config, instant);
    SceneSky::Set(config->env.skybox);
    if (EventsController* e = Events()) e->showHint.Invoke(true);
    ShowBanner(Services());
}

void LevelController::CreateLevel(const LevelConfig* config, bool instant) {
    // Raised first because CanSave refuses while it is set, so a half-built board is not written.
    // Each way out of the start-up has to lower it, the failure below included.
    _board.startAnimationPlaying = true;
    engine::PoolDictionary* pools = Services().effects->ObjectPool();
    engine::GameObject* board = pools ? pools->Spawn("level") : nullptr;
    LevelField* field = board ? board->GetComponent<LevelField>() : nullptr;
    if (!field) {
        engine::Log::Error(
            "LevelController: the \"level\" pool gave no board; the level cannot be played");
        _board.startAnimationPlaying = false;
        return;
    }
    _board.go = board;
    _board.field = field;
    // A board from the pool may carry the look of an earlier level, so the current one is applied
    // each time.
    field->SetBoard(_look.floorTexture, _look.floorColor, _look.borderColor);
    board->transform().SetPosition(instant ? engine::Vector3::Zero()
                                           : engine::Vector3{0, 0, kFlyInFrom});

    field->levelConfig = config;
    field->SetLevelController(this);
    if (!instant) {
        // The tween may outlive this controller; the handle turns null then and the callback does
        // nothing.
        engine::Handle<LevelController> self(this);
        engine::Tweens::MoveZ(board->transform(), 0, kFlyDuration).OnComplete([self] {
            if (self) self->OnLevelFlyToStart();
        });
        field->ToggleCubePhysics(false, false);
        field->DisableCubes();
    }

    SaveController* saves = SaveController::instance;
    // Without a level save, or in movie mode, the board is filled from its configuration. An
    // instant board has no tween to wait for, so the arrival step is called directly.
    if (!saves || !saves->HasLevelSave() || GameController::movieMode) {
        if (instant) OnLevelFlyToStart();
        SetFireNumber(0);
        return;
    }
    // Qualified because the member LoadLevel would otherwise hide the free function. A restored
    // board skips the start animation, so the flag is lowered and a cube put in hand right here.
    game::LoadLevel(*saves, *this);
    _board.startAnimationPlaying = false;
    CreateCube(nullptr);
}

// Cubes are made only once the board has arrived, then given physics, then animated. The end of
// that animation allows saving and brings the first cube into hand.
void LevelController::OnLevelFlyToStart() {
    LevelField* field = _board.field.Get();
    if (!field) return;
    field->CreateCubesFromLevelConfig();
    field->ToggleCubePhysics(true, false);
    field->PlayStartAnimation(
        engine::Action::Bind(this, &LevelController::OnStartAnimationFinished));
}

void LevelController::OnStartAnimationFinished() {
    _board.startAnimationPlaying = false;
    CreateCube(nullptr);
}

void LevelController::LoadLevel(const LevelData& levelData) {
    // The score goes first so that SetScore still compares with the old record: a saved 900 over a
    // record of 700 is announced as a new high score, and only then is the record raised to 900.
    SetScore(levelData.levelScore);
    if (GameData* d = Data(); d && d->highScore < _run.score) SetHighScore(_run.score);
    _hand.savedNumber = levelData.savedCubeNumber;
    if (LevelField* field = _board.field.Get()) field->LoadLevel(levelData);
}

// ---------------------------------------------------------------------------------------------
// Clearing

void LevelController::ClearLevel(bool immidiate) {
    // A pending save belongs to the board being removed and is dropped. The firing block is
    // cancelled while the field handle is still set, since lifting the shake blocker needs it.
    _settledSave.Done();
    CancelFiringBlock();
    _board.config = nullptr;
    if (engine::GameObject* marker = _hand.aimingMarker.Get()) engine::Destroy(marker);
    _hand.aimingMarker.Reset();

    if (LevelField* field = _board.field.Get()) {
        // A fly-in or start animation still running would call back into the next level.
        engine::Tweens::KillByTarget(field->transform());
        field->StopStartAnimation();
        if (immidiate) {
            _board.transition = false;
            field->Clear();
            ReturnBoard(Services(), field->gameObject());
        } else {
            // A board still flying away from an earlier restart goes back at once.
            if (_board.oldField && _board.oldField.Get() != field) OnOldLevelFlyAway();
            _board.oldField = field;
            _board.oldGO = &field->gameObject();
            // Until the board has gone, this flag makes OnCubeInLoseZone and CompleteLevel ignore
            // what happens, so the old cubes cannot end the new run.
            _board.transition = true;
            field->ToggleCubePhysics(false, false);
            engine::Handle<LevelController> self(this);
            engine::Tweens::MoveZ(field->transform(), kFlyAwayTo, kFlyDuration).OnComplete([self] {
                if (self) self->OnOldLevelFlyAway();
            });
        }
    }
    // From here levelField() is null and the departing board is reachable only through the old
    // handles.
    _board.go.Reset();
    _board.field.Reset();
    StopFlyingCube();
}

// Reached when the fly-away ends, or early when another board needs the slot. The handles are
// emptied first, so a repeated call finds nothing to return twice.
void LevelController::OnOldLevelFlyAway() {
    _board.transition = false;
    LevelField* field = _board.oldField.Get();
    _board.oldField.Reset();
    _board.oldGO.Reset();
    if (!field) return;
    // After an early call the tween is still running, and its completion would retire the next
    // departing board too soon.
    engine::Tweens::KillByTarget(field->transform());
    field->Clear();
    ReturnBoard(Services(), field->gameObject());
}

void LevelController::StopFlyingCube() {
    DisableAiming();
    if (engine::GameObject* go = _hand.go.Get()) {
        engine::Tweens::KillByTarget(go->transform());
        engine::Destroy(go);
    }
    _hand.go.Reset();
    _hand.cube.Reset();
    // The next cube may already be scheduled after a shot; left alone, it would come into hand
    // after the run had ended or the board had changed.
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
    // The delayed call is stopped in either case, but the shake blocker is lifted only if firing
    // was really held.
    if (!_hand.fireDisabled) return;
    _hand.fireDisabled = false;
    if (LevelField* field = _board.field.Get()) field->DisableShakeBlocker();
}

// ---------------------------------------------------------------------------------------------
// End of a run, revive, restart

void LevelController::OnCubeInLoseZone(Cube* c) {
    // Recorded even when the run has already failed, so a revive removes the latest cube to enter
    // the zone.
    _run.loseCube = c;
    if (_board.transition || _run.failed) return;
    _run.failed = true;
    ShowLevelFinish();
}

void LevelController::CompleteLevel() {
    if (_board.transition || _run.failed || _run.completed) return;
    _run.completed = true;
    ShowLevelFinish();
}

// Callers set failed or completed first, which already makes CanSave refuse. The record is stored
// before the level save is deleted, and the deletion keeps a finished run from being resumed at
// the next start.
void LevelController::ShowLevelFinish() {
    _settledSave.Done();
    if (const GameData* d = Data(); d && (d->highScore == 0 || _run.gotHighScore))
        SetHighScore(_run.score);
    if (SaveController::instance) SaveController::instance->DeleteLevelSave();
    if (EventsController* e = Events()) e->showLoseWindow.Invoke(_run.gotHighScore);
    if (_game.config && _game.config->victoryEffect && _board.go) {
        const engine::Template& victory = *_game.config->victoryEffect;
        engine::Transform* under = &_board.go->transform();
        // The pooled effect is preferred. The fallback is parented to the board and then placed,
        // so both end up at the same world position.
        if (!Services().effects->SpawnEffect(victory, {0, 4, -2}, under))
            scene().Instantiate(victory, under).transform().SetPosition({0, 4, -2});
    }
    if (LevelField* field = _board.field.Get()) field->ToggleCubePhysics(false, false);
    CancelFiringBlock();
    StopFlyingCube();
}

// Nothing is cleared here; the listeners of levelFailed decide what follows.
void LevelController::OnRestartGame() {
    levelFailed.Invoke();
}

void LevelController::OnReviveGame() {
    _run.failed = false;
    LevelField* field = _board.field.Get();
    if (field) {
        field->ClearCubesInDeathZone();
        field->ToggleCubePhysics(true, false);
        // Clearing the death zone may already have taken the losing cube. The handle and the
        // destroy-queue test keep it from being removed a second time.
        if (Cube* lc = _run.loseCube.Get(); lc && !lc->gameObject().IsDestroyQueued())
            field->RemoveCube(lc);
    }
    _run.loseCube.Reset();
    CreateCube(nullptr);
    // The finish deleted the level save, so the revived board is marked as changed to get a new
    // one once it settles.
    BoardChanged();
    ShowBanner(Services());
}

void LevelController::OnManualRestartFromSettings() {
    const GameData* d = Data();
    if (!d) return;
    if (d->highScore == 0 || _run.gotHighScore) SetHighScore(_run.score);
    // After the line above has stored the score, this test finds nothing higher, so the record is
    // not written twice.
    if (d->highScore < _run.score) SetHighScore(_run.score);
}

// ---------------------------------------------------------------------------------------------
// Pause and save

void LevelController::Pause(bool value) {
    // The level's clock is not touched here; SetLevelTimerRunning controls it separately.
    if (LevelField* field = _board.field.Get()) field->ToggleCubePhysics(!value, true);
    if (TimeUtils::instance) TimeUtils::instance->isPaused = value;
}

void LevelController::SaveState() {
    if (!CanSave()) return;
    engine::Log::Info("Saving game");
    WriteState();
}

void LevelController::WriteState() {
    // Cleared first, so a change covered by this save does not trigger another one. The time goes
    // into the record before SaveGame writes it.
    _settledSave.Done();
    if (!SaveController::instance) return;
    if (GameData* d = Data()) d->timeOnLevel = _run.timer;
    _game.SaveGame();
    game::SaveLevel(*SaveController::instance, this);
}

void LevelController::SaveIfSettled() {
    if (!_settledSave.pending()) return;
    // A change that can no longer be saved is dropped rather than kept, or it would be written
    // later against another board or run.
    if (!_board.field || !CanSave()) {
        _settledSave.Done();
        return;
    }
    if (!_settledSave.Due(engine::Time::time(), CubeInFlight())) return;
    // Saved after every shot: a sync would stall this frame for milliseconds, and the rename
    // alone keeps the files whole when the process is killed. Quitting syncs.
    const engine::Storage::UnsyncedWrites unsynced;
    WriteState();
}

void LevelController::BoardChanged() {
    BoardChangedAt(engine::Time::time());
}

void LevelController::BoardChangedAt(float time) {
    _settledSave.Changed(time);
}

bool LevelController::CubeInFlight() const {
    const LevelField* field = _board.field.Get();
    if (!field) return false;
    // Cubes already being cleared do not count, and neither do handles whose cube is gone; one
    // moving cube is enough to hold the save back.
    for (const auto& h : field->cubes)
        if (const Cube* c = h.Get();
            c && !c->clearing && (c->flying || c->justFired || c->shuffling))
            return true;
    return false;
}

// A suspended mobile app can be killed without a quit notice, so this may be the last chance to
// save.
void LevelController::OnApplicationPause(bool paused) {
    if (paused) SaveState();
}

void LevelController::OnApplicationQuit() {
    SaveState();
}

int LevelController::GetCurrentCubeNumer() const {
    const Cube* c = _hand.cube.Get();
    // After a shot the handle can still point at the fired cube, so the flag is checked as well; 0
    // means no cube is waiting.
    return c && !_hand.fired ? c->number : 0;
}

void LevelController::SetBoard(const std::string& texture, engine::Color floor,
                               engine::Color borders) {
    // Remembered even with no board in play, so that CreateLevel can dress the next one.
    _look.floorTexture = texture;
    _look.floorColor = floor;
    _look.borderColor = borders;
    if (LevelField* field = _board.field.Get()) field->SetBoard(texture, floor, borders);
}

// ---------------------------------------------------------------------------------------------
// Helpers

engine::Transform* LevelController::BoardTransform() const {
    engine::GameObject* go = _board.go.Get();
    return go ? &go->transform() : nullptr;
}

void LevelController::RaiseScoreFly(int amount, engine::Vector3 position) {
    if (EventsController* e = Events()) e->scoreFly.Invoke(amount, position);
}

void LevelController::RaiseSound(const std::string& id) {
    if (EventsController* e = Events()) e->playSound.Invoke(id);
}

}  // namespace game
