#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "tests/support/FakeAds.h"
#include "tests/support/TestDirectory.h"

namespace engine {
class Button;
class Renderer;
class Window;
}  // namespace engine

namespace game {

class BackgroundController;
class Cube;
class LoseWindow;
class GameController;
class LevelController;
class LevelField;
struct GameContent;

// The real game scene, built headless from content/, for tests: aim, fire, step frames and
// look at the board. Saves go to a fresh temporary directory that lives as long as the
// harness; Relaunch quits the game the way the app does and starts it again on the same data.
// The player has accepted the terms unless the harness is made for a new player.
class GameHarness {
public:
    enum class Player { AcceptedTerms, New };

    explicit GameHarness(uint32_t seed = 1, Player player = Player::AcceptedTerms);
    // Drawn into a window: the scene gets a renderer, and its user interface follows the
    // window's size.
    GameHarness(uint32_t seed, engine::Window& window);
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    engine::Scene& scene() { return *_scene; }
    // Null unless drawn into a window.
    engine::Renderer* renderer() { return _renderer; }
    GameController& game();
    LevelController& level();
    LevelField* field();
    BackgroundController& background();
    const GameContent& content() const { return *_content; }
    const std::string& dataDirectory() const { return _data.path(); }

    void Step(int frames = 1);
    void StepSeconds(float seconds);
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 1200);
    // One frame this long: a stretch of play's game time at once (physics steps are capped per
    // frame, so nothing on the board moves far).
    void StepLongFrame(float seconds);

    // Runs until the level has finished its start and a cube is in hand.
    bool WaitForCubeInHand(int maxFrames = 1200);
    Cube* CubeInHand();
    // The player's input. Each call is a test failure when it cannot do what it says: AimAt
    // drags the cube in hand to world x on the firing line; Fire releases it and expects it to
    // fly. Release only sends the release, for tests of releases that must do nothing.
    void AimAt(float x);
    void Fire();
    void Release();
    void AimAndFire(float x) {
        AimAt(x);
        Fire();
    }

    // Active cubes on the board, in registry order, without the one in hand.
    std::vector<Cube*> BoardCubes();
    int CountBoardCubes(int number);
    // Removes every cube from the board, or puts one there at rest (made the way the level
    // makes its pre-placed cubes; a test failure for a number the level's cube set lacks).
    void ClearBoard();
    Cube* PlaceCube(int number, engine::Vector3 position);

    // A finger pressed and lifted at a point of the screen (1080 x 1920 pixels), through the
    // input system as the platform delivers touches: a frame down, a frame up.
    void Tap(engine::Vector2 screenPoint);
    // Taps the middle of a button's rectangle; false (no tap) when the button is missing or
    // not on the screen.
    bool TapButton(engine::Button* button);

    // The lose window, and whether it is up.
    LoseWindow& loseWindow();
    bool LoseWindowShown();

    // The game's ad service from now on: the test decides when an advertisement is ready.
    FakeAds& ads();

    // Sends the app to the background and back, or quits and starts it again; `whileStopped`
    // runs between the two, on the data directory (to put save files there, say).
    void SetPaused(bool paused) { _scene->SetApplicationPaused(paused); }
    void Relaunch(const std::function<void(const std::string& dataDir)>& whileStopped = {});
    // Starts again as after a kill: nothing of the game runs on the way out.
    void RelaunchAfterKill();

private:
    void Launch();
    void Quit();

    uint32_t _seed;
    engine::test::TestDirectory _data;
    std::shared_ptr<GameContent> _content;
    std::unique_ptr<engine::Scene> _scene;
    std::unique_ptr<engine::HeadlessDriver> _driver;
    engine::Window* _window = nullptr;
    engine::Renderer* _renderer = nullptr;
    FakeAds _ads;
};

}  // namespace game
