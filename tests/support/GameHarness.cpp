/*
 * Runs the game for a test on a data directory and loaded content that outlast any one scene.
 * Launch seeds the random generator, then builds a scene and its driver; Quit and
 * RelaunchAfterKill take both down, and the next Launch builds anew on the same directory.
 * Pointers to game objects must therefore be fetched again after a relaunch. Aiming and firing act
 * at once without running a frame, while Tap, ClearBoard and sometimes ads run frames of their
 * own.
 */
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/Render.h"
#include "engine/ui/Ui.h"
#include "game/content/GameContent.h"
#include "game/gameplay/Cube.h"
#include "game/gameplay/CubeSetConfig.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelConfig.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/LevelField.h"
#include "game/integration/IntegrationSubsystem.h"
#include "game/presentation/BackgroundController.h"
#include "game/save/SaveController.h"
#include "game/scene/GameScene.h"
#include "game/ui/LoseWindow.h"
#include "game/ui/UiController.h"

namespace game {

namespace {
// A fresh game record but for the terms, which the player has accepted.
void AcceptTerms(const std::string& dataDir) {
    GameData record;
    record.tosAccepted = true;
    SaveControllerAbstract<GameData>(dataDir).Save(record, SaveController::DATA_SAVE_FILE);
}
}  // namespace

GameHarness::GameHarness(uint32_t seed, Player player) : _seed(seed), _data("game") {
    _content = LoadContentWithTemplates(TWOFOLD_CONTENT_DIR);
    // The record must be on disk before Launch, which builds the game on this directory.
    if (player == Player::AcceptedTerms) AcceptTerms(_data.path());
    Launch();
}

// Keeps just the window's address, so the window must outlive the harness.
GameHarness::GameHarness(uint32_t seed, engine::Window& window)
    : _seed(seed), _data("game"), _window(&window) {
    _content = LoadContentWithTemplates(TWOFOLD_CONTENT_DIR);
    AcceptTerms(_data.path());
    Launch();
}

GameHarness::~GameHarness() {
    // The scene goes here because `_ads`, declared last, would otherwise be destroyed first, while
    // the game may still point at it. The driver was made on the scene, so it goes before it.
    _driver.reset();
    _scene.reset();
}

void GameHarness::Launch() {
    // Seeded before anything is built, so that draws made while building repeat too; a relaunch
    // starts the same sequence again.
    engine::Random::InitState(_seed);
    engine::SplashScreen::SetFinished(true);
    _scene = std::make_unique<engine::Scene>();
    _driver = std::make_unique<engine::HeadlessDriver>(*_scene);
    if (_window) {
        _renderer = &_scene->AddSystem<engine::Renderer>(*_window);
        _renderer->SetPresent(false);
        engine::UiSystem::For(*_scene).AttachWindow(_window);
    }
    BuildGameScene(*_scene, _content, _data.path());
}

void GameHarness::Quit() {
    // The scene must still stand to be told. It also holds the renderer, so that pointer is
    // dropped along with it.
    _scene->NotifyQuit();
    _renderer = nullptr;
    _driver.reset();
    _scene.reset();
}

void GameHarness::Relaunch(const std::function<void(const std::string&)>& whileStopped) {
    Quit();
    // No scene exists at this point, so the old game cannot write over what the callback leaves
    // for the new one.
    if (whileStopped) whileStopped(_data.path());
    Launch();
}

// `_renderer` needs no clearing here: with a window Launch sets it again, and without one it was
// never set.
void GameHarness::RelaunchAfterKill() {
    _driver.reset();
    _scene.reset();
    Launch();
}

GameController& GameHarness::game() {
    return *GameController::instance;
}
LevelController& GameHarness::level() {
    return *GameController::instance->levelController;
}
LevelField* GameHarness::field() {
    return level().levelField();
}

BackgroundController& GameHarness::background() {
    engine::GameObject* canvas = _scene->Find("BackgroundCanvas");
    BackgroundController* background =
        canvas ? canvas->GetComponent<BackgroundController>() : nullptr;
    if (!background) throw std::runtime_error("GameHarness: the scene has no background");
    return *background;
}

void GameHarness::Step(int frames) {
    _driver->RunFrames(frames);
}
void GameHarness::StepSeconds(float seconds) {
    _driver->RunSeconds(seconds);
}
void GameHarness::StepLongFrame(float seconds) {
    _scene->RunFrame(seconds, seconds);
}
bool GameHarness::StepUntil(const std::function<bool()>& condition, int maxFrames) {
    return _driver->RunUntil(condition, maxFrames);
}

// A cube that the level holds but that is not `moving` counts as none.
Cube* GameHarness::CubeInHand() {
    Cube* c = level().cubeInHand();
    return c && c->moving ? c : nullptr;
}

bool GameHarness::WaitForCubeInHand(int maxFrames) {
    if (CubeInHand()) return true;
    return StepUntil([this] { return CubeInHand() != nullptr; }, maxFrames);
}

void GameHarness::AimAt(float x) {
    Cube* c = CubeInHand();
    if (!c) {
        ADD_FAILURE() << "GameHarness::AimAt(" << x << "): no cube in hand";
        return;
    }
    // A cube wider than one unit stops short of the end points by its scale less 1. With point1 at
    // x = 2, point2 at x = -2 and a scale of 1.2, the range is -1.8 to 1.8, so aiming at 1.9
    // fails.
    const float right = field()->point1->position().x - (c->defaultScale.x - 1);
    const float left = field()->point2->position().x + (c->defaultScale.x - 1);
    if (x < left || x > right) {
        ADD_FAILURE() << "GameHarness::AimAt(" << x << "): beyond the firing line, which runs from "
                      << left << " to " << right;
        return;
    }
    // The drag is relative and in pixels: from 0.5 to 1.5 is one unit, sent as kPixelsPerUnit
    // pixels.
    const float dx = x - c->transform().position().x;
    game().ProcessInputMove({dx * LevelController::kPixelsPerUnit, 0});
    const float at = c->transform().position().x;
    if (std::abs(at - x) > 1e-3f)
        ADD_FAILURE() << "GameHarness::AimAt(" << x << "): the drag was ignored, the cube is at "
                      << at;
}

void GameHarness::Fire() {
    // Taken before the release, as CubeInHand may not return it afterwards; `flying` is then
    // checked with no frame in between.
    Cube* c = CubeInHand();
    if (!c) {
        ADD_FAILURE() << "GameHarness::Fire: no cube in hand (Release sends a bare release)";
        return;
    }
    Release();
    if (!c->flying) ADD_FAILURE() << "GameHarness::Fire: the release did not fire the cube";
}

void GameHarness::Release() {
    game().ProcessInputFire();
}

std::vector<Cube*> GameHarness::BoardCubes() {
    std::vector<Cube*> out;
    if (!field()) return out;
    for (auto& h : field()->cubes)
        if (Cube* c = h.Get();
            c && c->gameObject().activeInHierarchy() && !c->clearing && !c->moving)
            out.push_back(c);
    return out;
}

int GameHarness::CountBoardCubes(int number) {
    int n = 0;
    for (Cube* c : BoardCubes())
        n += c->number == number;
    return n;
}

void GameHarness::ClearBoard() {
    if (!field()) {
        ADD_FAILURE() << "GameHarness::ClearBoard: no board";
        return;
    }
    // BoardCubes returns a list of its own, so removing cubes cannot upset this loop. The cube in
    // hand and cubes already clearing are not in it.
    for (Cube* c : BoardCubes())
        field()->RemoveCube(c);
    Step();
}

void GameHarness::Tap(engine::Vector2 p) {
    auto* input = _scene->GetSystem<engine::InputSystem>();
    if (!input) return;
    // Press and lift get a frame each, so the input system sees them as two separate events in
    // order.
    input->Feed({engine::PointerPhase::Down, p, engine::Time::realtimeSinceStartup()});
    Step();
    input->Feed({engine::PointerPhase::Up, p, engine::Time::realtimeSinceStartup()});
    Step();
}

bool GameHarness::TapButton(engine::Button* button) {
    if (!button || !button->gameObject().activeInHierarchy()) return false;
    // The true that follows means the tap was sent, not that the button reacted to it.
    Tap(button->GetComponent<engine::RectTransform>()->screenRect().center());
    return true;
}

LoseWindow& GameHarness::loseWindow() {
    return *UiController::instance->loseWindow.Get();
}

bool GameHarness::LoseWindowShown() {
    return UiController::instance && UiController::instance->IsLoseWindowActive();
}

FakeAds& GameHarness::ads() {
    // The game's own service is handed out when the scene starts.
    if (!IntegrationSubsystem::Instance || !IntegrationSubsystem::Instance->AdsService) Step();
    // Set after the game's own service, which would otherwise replace it. A relaunched scene hands
    // out its own again, so call this once more then; the fake's flags and recorded placements
    // carry over.
    if (IntegrationSubsystem::Instance) IntegrationSubsystem::Instance->AdsService = &_ads;
    return _ads;
}

Cube* GameHarness::PlaceCube(int number, engine::Vector3 position) {
    LevelField* f = field();
    if (!f) {
        ADD_FAILURE() << "GameHarness::PlaceCube(" << number << "): no board";
        return nullptr;
    }
    // The caller gives a world position, but the field wants one in its own space: with an
    // unturned, unscaled field at y = 1, world y = 3 becomes 2.
    Cube* c = f->CreateCube(number, f->transform().InverseTransformPoint(position),
                            engine::Quaternion::Identity());
    if (!c) ADD_FAILURE() << "GameHarness::PlaceCube: the level's cube set has no " << number;
    return c;
}

}  // namespace game
