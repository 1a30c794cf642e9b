#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/math/Math.h"
#include "game/gameplay/SettledSave.h"

namespace engine {
class GameObject;
class Transform;
struct Template;
}  // namespace engine

namespace game {

class AdCube;
class BackgroundController;
class Coin;
class Cube;
class Dynamite;
class EventsController;
class GameController;
struct GameData;
class Joker;
class LevelField;
struct CubeTemplate;
struct GameplayServices;
struct LevelConfig;
struct LevelData;

// Plays one level at a time: creates the board and its cubes, keeps the score, puts cubes in
// hand and fires them, merges equal cubes, runs the special cubes, ends, revives, restarts,
// pauses and saves the run. One per game scene, beside GameController.
class LevelController : public engine::Component {
public:
    // The game it plays the levels of: its services, bus, record and configuration.
    explicit LevelController(GameController& game) : _game(game) {}

    engine::Signal<> levelCompleted;
    engine::Signal<> levelFailed;

    static constexpr int kTargetScore = 5000;
    static constexpr int kMaxCubeNumber = 262144;
    static constexpr float kPixelsPerUnit = 60;
    static constexpr float kFireForce = 1000;
    static constexpr float kNextCubeDelay = 0.5f;
    static constexpr float kFlyInFrom = 15;
    static constexpr float kFlyAwayTo = -25;
    static constexpr float kFlyDuration = 1;

    int score() const { return _run.score; }
    // The score as a share of the level's target, as levelProgressChanged carries it.
    float levelProgress() const {
        return _run.targetScore > 0
                   ? static_cast<float>(_run.score) / static_cast<float>(_run.targetScore)
                   : 0.f;
    }
    void SetScore(int value);
    // Adds to the score, stopping at the largest int rather than wrapping.
    void AddScore(int amount);
    int fireNumber() const;
    void SetFireNumber(int value);

    // The board in play (null between levels) and its level.
    LevelField* levelField() { return _board.field.Get(); }
    const LevelField* levelField() const { return _board.field.Get(); }
    const LevelConfig* levelConfig() const { return _board.config; }
    int levelIndex() const { return _run.index; }
    // The board of the level before is still flying away.
    bool levelTransition() const { return _board.transition; }
    bool startAnimationPlaying() const { return _board.startAnimationPlaying; }
    const std::string& floorTexture() const { return _look.floorTexture; }

    // The cube waiting in hand on the firing line, not yet fired; null when there is none.
    Cube* cubeInHand() { return _hand.fired ? nullptr : _hand.cube.Get(); }
    const Cube* cubeInHand() const { return _hand.fired ? nullptr : _hand.cube.Get(); }
    // The last cube put in hand has been fired (the next one comes a moment later).
    bool cubeFired() const { return _hand.fired; }
    // A shuffle holds firing and the boosters back.
    bool fireDisabled() const { return _hand.fireDisabled; }

    bool isFailed() const { return _run.failed; }
    bool isCompleted() const { return _run.completed; }
    bool gotHighScore() const { return _run.gotHighScore; }
    float LevelTime() const { return _run.timer; }
    bool levelTimerRunning() const { return _run.timerRunning; }
    // Windows stop the level's clock while they are up.
    void SetLevelTimerRunning(bool running) { _run.timerRunning = running; }

    // A change to the board not yet saved: the save follows once it has settled.
    bool savePending() const { return _settledSave.pending(); }
    // The board changed at this game time. Play notes its own changes as they happen; the
    // frame benchmark notes one long past, to time a frame that saves.
    void BoardChangedAt(float time);

    // Lifecycle (level)
    void StartLevel(const LevelConfig* config, int gameStarts, int levIndex, bool instant);
    void LoadLevel(const LevelData& levelData);
    void ClearLevel(bool immidiate);
    void OnCubeInLoseZone(Cube* cube);
    void OnManualRestartFromSettings();
    void SaveState();
    // Saves the level if a change has settled (called every frame; also by the benchmark).
    void SaveIfSettled();
    void Pause(bool value);
    int GetCurrentCubeNumer() const;
    void SetBoard(const std::string& texture, engine::Color floor, engine::Color borders);
    void OnRestartGame();
    void OnReviveGame();
    void SetHighScore(int value);
    // Ends the run as won, through the same finish as a loss (the debugging panel's win).
    void CompleteLevel();

    // Firing
    void ProcessInputMove(engine::Vector2 delta);
    void ProcessInputFire();
    // The booster controller asks before it puts a special cube in hand; nothing forbids it.
    bool IsReadyToCreateSpecialCube() const { return true; }
    void CreateBomb();
    void CreateHeart();
    // A dynamite or a joker in hand that spends no booster when fired (the footage buttons).
    void CreateFreeBomb();
    void CreateFreeHeart();
    const CubeTemplate* GetRandomCube();
    void CreateCube(const CubeTemplate* tmpl);
    void CreateNextCube();
    void DisableFiring(float timeout);
    void EnableFiring();

    // Merging and special cubes
    void CollapseCubes(Cube* cube1, Cube* cube2);
    Cube* AddJumpingCubeByNumber(int number, engine::Vector3 position, bool isLucky);
    void CreateDynamiteExplosion(Dynamite* dynamite);
    void CreateJokerEffect(Joker* joker, Cube* targetCube);
    void CreateAdEffect(AdCube* adCube);
    void CreateCoins(int count, engine::Vector3 start);
    void CreateCoin(engine::Vector3 start, engine::Vector3 end);
    void ClearCoin(Coin* coin);

    // Shuffles
    void ShuffleBlocks(int variant);
    void SmartShuffleBlocks(int cubeNumber);

protected:
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void CreateLevel(const LevelConfig* config, bool instant);
    void OnLevelFlyToStart();
    void OnStartAnimationFinished();
    void OnOldLevelFlyAway();
    void ShowLevelFinish();
    void StopFlyingCube();
    void BoardChanged();
    bool CubeInFlight() const;
    bool CanSave() const {
        return !_run.failed && !_run.completed && !_board.startAnimationPlaying;
    }
    void WriteState();
    void CancelFiringBlock();
    void FireCube();
    void ClearCube();
    void RefillHandIfCleared();
    void CreateSpecial(const CubeTemplate* tmpl);
    void EnableAiming();
    void DisableAiming();
    void RaiseScoreFly(int amount, engine::Vector3 position);
    void RaiseSound(const std::string& id);
    engine::GameObject* SpawnEffect(const engine::Template* tmpl, engine::Vector3 position);
    engine::Transform* BoardTransform() const;
    const GameplayServices& Services() const;
    EventsController* Events() const;
    GameData* Data() const;

    GameController& _game;
    // The board in play, and the one flying away after a restart until it has gone.
    struct Boards {
        const LevelConfig* config = nullptr;
        engine::Handle<engine::GameObject> go;
        engine::Handle<LevelField> field;
        engine::Handle<engine::GameObject> oldGO;
        engine::Handle<LevelField> oldField;
        bool transition = false;
        bool startAnimationPlaying = false;
    };
    // The cube in hand, the marker that aims it, and what comes into hand next.
    struct Hand {
        engine::Handle<engine::GameObject> go;
        engine::Handle<Cube> cube;
        bool fired = false;
        bool fireDisabled = false;
        engine::Handle<engine::GameObject> aimingMarker;
        engine::Vector3 aimingScale{1, 1, 1};
        int lastNumber = 0;   // the cube set's draw looks at it
        int savedNumber = 0;  // replaced by a special cube, or restored: the next in hand
        bool free = false;    // a special cube given for nothing: its shot spends no booster
    };
    // One run on a board: score, end, clock, and the numbers that have shuffled it.
    struct Run {
        int index = 0;
        int score = 0;
        int targetScore = 20;
        bool gotHighScore = false;
        bool failed = false;
        bool completed = false;
        engine::Handle<Cube> loseCube;
        float timer = 0;
        bool timerRunning = true;
        bool timeLoaded = false;  // the game record's time on the level, taken once a session
        std::set<int> shuffledBy;
    };
    // The shop's board, put on every board made.
    struct Look {
        std::string floorTexture;
        engine::Color floorColor{1, 1, 1};
        engine::Color borderColor{1, 1, 1};
    };

    Boards _board;
    Hand _hand;
    Run _run;
    Look _look;
    // The save after a shot has settled (saves before then lose at most the shot in flight).
    SettledSave _settledSave;
    int _fireNumberNoRecord = 0;
    std::vector<int> _numbers;  // reused by the first-shots rule
};

}  // namespace game
