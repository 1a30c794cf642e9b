// A part built without what the scene must hand it stops the start, naming both, instead of
// playing on half wired.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Core.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"
#include "game/presentation/CameraController.h"
#include "game/presentation/PoolController.h"
#include "game/presentation/ScoreFlyController.h"
#include "game/presentation/SoundController.h"
#include "game/scene/DragGesture.h"
#include "tests/support/QuietServices.h"

namespace game {
namespace {

// Builds scenes that lack one thing a part needs and expects the process to die with a message
// naming both the part and the lack. Each entry of the table pairs a build step with the text it
// must die with, and a single test walks the table. The build runs between BeginBuild and EndBuild
// and one frame follows, so a complaint raised at any of those points is caught. A new part with a
// required link is covered by adding an entry.
struct MissingCase {
    const char* what;
    // Adds the part, wired with everything but one thing, to a fresh scene.
    std::function<void(engine::Scene&)> build;
    // EXPECT_DEATH treats this as a regular expression to be found in the dying process's error
    // output, so a character such as a bracket or a star would have to be escaped.
    const char* message;
};

GameController& Game(engine::Scene& scene) {
    return scene.CreateObject("game").AddComponent<GameController>(QuietServices::Wiring());
}

const MissingCase kCases[] = {
    {"a level without its configuration",
     [](engine::Scene& scene) {
         GameController& game = Game(scene);
         game.gameObject().AddComponent<LevelController>(game);
     },
     "GameController: the scene wired no configuration"},
    {"sound without its game",
     [](engine::Scene& scene) { scene.CreateObject("sound").AddComponent<SoundController>(); },
     "SoundController: the scene handed it no game controller"},
    {"the camera shake without its game",
     [](engine::Scene& scene) { scene.CreateObject("camera").AddComponent<CameraController>(); },
     "CameraController: the scene handed it no game controller"},
    {"the pools without the decals",
     [](engine::Scene& scene) { scene.CreateObject("pools").AddComponent<PoolController>(); },
     "PoolController: the scene handed it no decal pool"},
    {"score numbers without their pools",
     [](engine::Scene& scene) {
         // The right side of an assignment is evaluated first since C++17, so the game object is
         // created before the fly object. The pools stay unset, which is the lack under test.
         scene.CreateObject("fly").AddComponent<ScoreFlyController>().game = &Game(scene);
     },
     "ScoreFlyController: the scene handed it no pool controller"},
    {"score numbers without their game",
     [](engine::Scene& scene) {
         // Made first, so it starts before the pools could complain of their own lack.
         auto& fly = scene.CreateObject("fly").AddComponent<ScoreFlyController>();
         fly.pools = &scene.CreateObject("pools").AddComponent<PoolController>();
     },
     "ScoreFlyController: the scene handed it no game controller"},
    {"the drag without its level",
     [](engine::Scene& scene) { scene.CreateObject("drag").AddComponent<DragGesture>(); },
     "DragGesture: the scene handed it no level controller"},
};

TEST(MissingWiring, StopsTheStartNamingThePartAndWhatItLacks) {
    for (const MissingCase& c : kCases) {
        SCOPED_TRACE(c.what);
        // The block runs in a child process, so its death leaves the loop alive to try the next
        // case.
        EXPECT_DEATH(
            {
                engine::Scene scene;
                scene.BeginBuild();
                c.build(scene);
                scene.EndBuild();
                scene.RunFrame(1.f / 60.f);
            },
            c.message);
    }
}

}  // namespace
}  // namespace game
