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
class Joker;
class LevelField;
struct CubeTemplate;
struct LevelConfig;
struct LevelData;

// Plays one level at a time: creates the board and its cubes, keeps the score, puts cubes in
// hand and fires them, merges equal cubes, runs the special cubes, ends, revives, restarts,
// pauses and saves the run. One per game scene, beside GameController.
class LevelController : public engine::Component {
public:
    engine::Signal<> levelCompleted;
    engine::Signal<> levelFailed;

    int levelTargetScore = 20;
    bool gotHighScore = false;
    const LevelConfig* levelConfig = nullptr;
    engine::Handle<engine::GameObject> levelGO;
    engine::Handle<LevelField> levelField;
    engine::Handle<engine::GameObject> oldLevel;
    engine::Handle<LevelField> oldLevelField;
    bool levelTransition = false;
    engine::Handle<engine::GameObject> cubeGO;
    engine::Handle<Cube> cube;
    bool cubeFired = false;
    engine::Handle<engine::GameObject> aimingMarker;
    engine::Vector3 aimingScale{1, 1, 1};
    bool isFailed = false;
    bool isCompleted = false;
    int levelIndex = 0;
    float levelTimer = 0;
    bool levelTimerState = true;
    bool levelTimeLoaded = false;
    bool startAnimationPlaying = false;
    int cubeLastNumber = 0;
    int savedCubeNumber = 0;
    engine::Handle<Cube> loseCube;
    bool fireDisabled = false;
    std::set<int> shuffleDictionary;
    std::string floorTexture;
    engine::Color floorColor{1, 1, 1};
    engine::Color borderColor{1, 1, 1};
    // The save after a shot has settled (saves before then lose at most the shot in flight).
    SettledSave settledSave;

    static constexpr int kTargetScore = 5000;
    static constexpr int kMaxCubeNumber = 262144;
    static constexpr float kPixelsPerUnit = 60;
    static constexpr float kFireForce = 1000;
    static constexpr float kNextCubeDelay = 0.5f;
    static constexpr float kFlyInFrom = 15;
    static constexpr float kFlyAwayTo = -25;
    static constexpr float kFlyDuration = 1;

    int score() const { return _score; }
    void SetScore(int value);
    // Adds to the score, stopping at the largest int rather than wrapping.
    void AddScore(int amount);
    int fireNumber() const;
    void SetFireNumber(int value);
    float LevelTime() const { return levelTimer; }

    // Lifecycle (level)
    void StartLevel(const LevelConfig* config, int gameStarts, int levIndex, bool instant);
    void LoadLevel(const LevelData& levelData);
    void ClearLevel(bool immediate);
    void OnCubeInLoseZone(Cube* cube);
    void OnManualRestartFromSettings();
    void SaveState();
    // Saves the level if a change has settled (called every frame; also by the benchmark).
    void SaveIfSettled();
    void Pause(bool value);
    int GetCurrentCubeNumber() const;
    void SetBoard(const std::string& floorTexture, engine::Color floorColor,
                  engine::Color bordersColor);
    void OnRestartGame();
    void OnReviveGame();
    void SetHighScore(int value);
    // Ends the run as won, through the same finish as a loss (the debugging panel's win).
    void CompleteLevel();

    // Firing
    void ProcessInputMove(engine::Vector2 delta);
    void ProcessInputFire();
    void CreateBomb();
    void CreateHeart();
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
    bool CanSave() const { return !isFailed && !isCompleted && !startAnimationPlaying; }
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

    int _score = 0;
    int _fireNumberNoRecord = 0;
    std::vector<int> _numbers;  // reused by the first-shots rule
};

}  // namespace game
