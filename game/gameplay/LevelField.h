#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/math/Math.h"
#include "game/gameplay/SnapshotCubes.h"

namespace engine {
class Collider;
class Transform;
class GameObject;
}  // namespace engine

namespace game {

class Board;
class Coin;
class Cube;
class LevelController;
class ZoneBox;
struct LevelConfig;
struct LevelData;

// The root of a board: floor, borders, firing line and zones, with the registry of the cubes
// and coins on it. Answers the level controller's spatial questions and plays the start
// animation and the shuffles.
class LevelField : public engine::Component {
public:
    engine::Transform* point1 = nullptr;  // right-hand end of the firing line
    engine::Transform* point2 = nullptr;  // left-hand end
    std::vector<engine::Handle<Cube>> cubes;
    std::vector<engine::Handle<Coin>> coins;
    const LevelConfig* levelConfig = nullptr;
    LevelController* levelController = nullptr;
    ZoneBox* coinDropArea = nullptr;
    ZoneBox* deathArea = nullptr;
    engine::Transform* floor = nullptr;
    engine::GameObject* shakeBlocker = nullptr;
    Board* _board = nullptr;
    CubeArea cubeArea;  // where restored cubes may lie
    int counter = 0;

    static constexpr int kQueryBufferSize = 64;
    static constexpr int kSweepEveryFrames = 50;
    static constexpr float kBombNoticeDepth = 3;
    static constexpr float kTargetFarAway = 1000;

    // Registry
    void AddCube(Cube* cube);
    void RemoveCube(Cube* cube);
    void AddCoin(Coin* coin);
    void ClearCoin(Coin* coin);
    void ClearCubes(bool clearAll);
    void ClearCoins();
    void Clear();
    void SetLevelController(LevelController* controller);

    // Physics switches
    void ToggleCubePhysics(bool physicsIsOn, bool keepSpeed);
    void DisableCubes();
    void EnableCubes();

    // Filling
    // A cube of `number` from the level's cube set, placed on the board (position relative to
    // the field) and registered; null, with the cube set's log line, for a number it lacks.
    Cube* CreateCube(int number, engine::Vector3 localPosition, engine::Quaternion rotation);
    void CreateCubesFromLevelConfig();
    // Rebuilds the board from a snapshot; its cubes are checked first (CheckSnapshotCubes).
    void LoadLevel(const LevelData& data);
    void ProcessCubesSkins();
    void SetBoard(const std::string& floorTexture, engine::Color floorColor,
                  engine::Color bordersColor);

    // Start animation: drops the registered cubes one after another, then calls back.
    void PlayStartAnimation(engine::Action callback);
    // Drops a running start animation without its callback (the board is being cleared).
    void StopStartAnimation();

    // Queries
    void GetCubeNumbers(std::vector<int>& out) const;
    std::vector<int> GetCubeNumbers() const;
    Cube* GetNearestCubeByNumber(engine::Vector3 pos, int number) const;
    engine::Vector3 GetPointInCoinDropArea() const;
    bool IsThisCubeInBombNoticeZone(const Cube& cube) const;
    engine::Vector3 FiringPoint() const;

    // Zone clearing
    void ClearCubesInZone(engine::Vector3 pos, engine::Vector3 halfSize,
                          engine::Quaternion orientation, bool onlyFlying);
    void ClearCubesInFireZone();
    void ClearCubesInDeathZone();

    // Shuffles
    void ShuffleBlocks();
    void RotateFloor();
    void ShuffleTwoAngles();
    void ShuffleFourAngles();
    void MarkCubesForShuffling(float time);
    void EnableShakeBlocker();
    void DisableShakeBlocker();

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void OnLastCubeLanded();
    struct FloorStep;
    void PlayFloorSequence(const FloorStep* steps, int count, const char* doneLog);

    std::array<engine::Collider*, kQueryBufferSize> _buffer{};
    engine::Action _startCallback;
    std::vector<Cube*> _startScratch;
};

}  // namespace game
