/*
 * Covers the controller's event bus: raising with nobody listening, listeners called in the order
 * they were added, and one listener removing another in the middle of a raise.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "game/gameplay/GameController.h"
#include "tests/support/QuietServices.h"

using namespace engine;
using namespace game;

TEST(EventsControllerTest, TheBusExistsWithTheControllerAndRaisesInOrder) {
    Scene scene;
    GameController& gc =
        scene.CreateObject("game").AddComponent<GameController>(QuietServices::Wiring());
    EventsController& events = GameController::instance->events;
    EXPECT_EQ(&events, &gc.events);

    // Nobody listens: nothing happens.
    events.scoreChanged.Invoke(5);
    events.restartGame.Invoke();
    events.playSound.Invoke("SOUND_UI_BUTTON");
    events.scoreFly.Invoke(8, Vector3{1, 2, 3});

    std::vector<std::string> heard;
    // Captured by reference below, because the first listener is added before the id it has to
    // remove exists.
    ListenerId second = 0;
    events.scoreChanged.AddListener([&](int v) {
        heard.push_back("first " + std::to_string(v));
        events.scoreChanged.RemoveListener(second);  // removal while raising
    });
    second = events.scoreChanged.AddListener(
        [&](int v) { heard.push_back("second " + std::to_string(v)); });
    events.scoreChanged.AddListener([&](int v) { heard.push_back("third " + std::to_string(v)); });

    events.scoreChanged.Invoke(16);
    events.scoreChanged.Invoke(32);
    // The removal counts within the raise of 16: second is skipped, while third, behind it, is
    // still reached. On 32 the same id is removed again, which changes nothing.
    EXPECT_EQ(heard, (std::vector<std::string>{"first 16", "third 16", "first 32", "third 32"}));
    EXPECT_EQ(events.scoreChanged.ListenerCount(), 2);
    // Other events are untouched.
    EXPECT_EQ(events.highScoreChanged.ListenerCount(), 0);
}
