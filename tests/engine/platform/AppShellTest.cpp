/*
 * Drives an AppShell by hand and watches what reaches the scene: frames, quitting, pauses, input
 * and a captured picture. SDL events are filled in here and passed straight to HandleEvent, so no
 * test waits for the system to send one. The Lifecycle component records what the scene is told,
 * while listeners record the signals of the shell and of the input system. The quit request and
 * the splash flag are static, so the fixture resets both before a test makes its shell.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_opengl.h>

#include <cstdlib>

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"

using namespace engine;

namespace {

struct Lifecycle : Component {
    // Keeps every message instead of the latest state, so a pause sent twice shows as an extra
    // entry.
    std::vector<bool> pauses;
    int quits = 0;
    void OnApplicationPause(bool p) override { pauses.push_back(p); }
    void OnApplicationQuit() override { ++quits; }
};

struct AppShellTest : ::testing::Test {
    Scene scene;
    Lifecycle& life = scene.CreateObject("life").AddComponent<Lifecycle>();
    AppShellTest() {
        Application::ClearQuitRequest();
        SplashScreen::SetFinished(false);
    }
    // A request left standing would reach whatever runs next in the process.
    ~AppShellTest() override { Application::ClearQuitRequest(); }
};

SDL_Event WindowEvent(Uint8 which) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = which;
    return e;
}

TEST_F(AppShellTest, HeadlessRunsFramesThenTellsTheSceneItQuits) {
    AppShell shell(scene, {.headless = true});
    ASSERT_TRUE(shell.Open());
    EXPECT_EQ(shell.window(), nullptr);
    EXPECT_FALSE(SplashScreen::IsFinished());
    EXPECT_EQ(shell.Run(5), 5);
    EXPECT_EQ(Time::frameCount(), 5);
    // Headless time advances by 1/60 s a frame, whatever the clock says: five frames make about
    // 0.083 s.
    EXPECT_NEAR(Time::time(), 5.f / 60.f, 1e-5);
    EXPECT_TRUE(SplashScreen::IsFinished());
    // Run tells the scene once its frames are used up. The RunFrame and Quit that follow must not
    // tell it a second time.
    EXPECT_EQ(life.quits, 1);
    EXPECT_FALSE(shell.RunFrame());
    shell.Quit();
    EXPECT_EQ(life.quits, 1);
}

TEST_F(AppShellTest, QuitFromTheGameStopsTheLoopAfterThatFrame) {
    struct Quitter : Component {
        void Update() override {
            if (Time::frameCount() == 3) Application::Quit();
        }
    };
    scene.CreateObject("q").AddComponent<Quitter>();
    AppShell shell(scene, {.headless = true});
    // The shell is not opened first; a headless one runs without it. The frame that asks to quit
    // is finished and counted, so the result is 3.
    EXPECT_EQ(shell.Run(100), 3);
    EXPECT_EQ(life.quits, 1);
}

TEST_F(AppShellTest, BackgroundFocusAndCloseEventsReachTheScene) {
    AppShell shell(scene, {.headless = true});
    std::vector<bool> signalled;
    shell.pauseChanged.AddListener([&](bool p) { signalled.push_back(p); });

    // Two reasons to pause overlap here. Losing the focus pauses, minimising while paused sends
    // nothing new, and regaining the focus cannot resume a minimised window. RESTORED removes the
    // last reason, so four events give two messages, true and then false.
    shell.HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    shell.HandleEvent(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    shell.HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));  // still minimised
    EXPECT_TRUE(shell.paused());
    shell.HandleEvent(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    EXPECT_FALSE(shell.paused());
    EXPECT_EQ(life.pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(signalled, life.pauses);

    SDL_Event bg{};
    bg.type = SDL_APP_WILLENTERBACKGROUND;
    shell.HandleEvent(bg);
    bg.type = SDL_APP_DIDENTERFOREGROUND;
    shell.HandleEvent(bg);
    EXPECT_EQ(life.pauses, (std::vector<bool>{true, false, true, false}));

    // Closing only asks to quit: the next RunFrame returns false, and by then the scene has been
    // told.
    shell.HandleEvent(WindowEvent(SDL_WINDOWEVENT_CLOSE));
    EXPECT_FALSE(shell.RunFrame());
    EXPECT_EQ(life.quits, 1);
}

// A scripted run keeps going when the focus goes (with no window manager it never returns);
// going to the background or minimised still pauses it.
TEST_F(AppShellTest, AScriptedRunIsNotPausedByLosingTheFocus) {
    AppShell shell(scene, {.headless = true, .pauseOnFocusLoss = false});
    shell.HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_FALSE(shell.paused());
    EXPECT_TRUE(life.pauses.empty());
    shell.HandleEvent(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(shell.paused());
    shell.HandleEvent(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    EXPECT_FALSE(shell.paused());

    // The same event on a shell with the default setting does pause, so it is the option that made
    // the difference above.
    AppShell player(scene, {.headless = true});
    player.HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_TRUE(player.paused());
}

TEST_F(AppShellTest, KeysMouseAndTouchBecomeOnePointerAndTheBackKey) {
    AppShell shell(scene, {.headless = true});
    auto& input = *scene.GetSystem<InputSystem>();
    int backs = 0;
    std::vector<Finger> ups;
    input.backPressed.AddListener([&] { ++backs; });
    input.fingerUp.AddListener([&](const Finger& f) { ups.push_back(f); });

    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    shell.HandleEvent(e);
    e.key.repeat = 1;  // held keys do not repeat the back action
    shell.HandleEvent(e);

    SDL_Event m{};
    m.type = SDL_MOUSEBUTTONDOWN;
    m.button.button = SDL_BUTTON_LEFT;
    m.button.x = 10;
    m.button.y = 20;
    shell.HandleEvent(m);
    m.type = SDL_MOUSEBUTTONUP;
    // Only x changes and y stays 20 from the press, so this finger goes from (10, 20) to (30, 20).
    m.button.x = 30;
    shell.HandleEvent(m);
    // Mouse copies of touches and other buttons are not the pointer.
    m.type = SDL_MOUSEBUTTONDOWN;
    // SDL can make a mouse event out of a touch and marks it with this id. Taking both would press
    // the pointer twice for one touch.
    m.button.which = SDL_TOUCH_MOUSEID;
    shell.HandleEvent(m);
    m.button.which = 0;
    m.button.button = SDL_BUTTON_RIGHT;
    shell.HandleEvent(m);

    // A second finger is ignored while the first is down.
    SDL_Event t{};
    t.type = SDL_FINGERDOWN;
    t.tfinger.fingerId = 7;
    shell.HandleEvent(t);
    t.tfinger.fingerId = 8;
    shell.HandleEvent(t);
    t.type = SDL_FINGERUP;
    // Finger 8 was not taken, so its lift adds nothing; the mouse release and the lift of finger 7
    // make the two expected below.
    shell.HandleEvent(t);
    t.tfinger.fingerId = 7;
    shell.HandleEvent(t);

    shell.RunFrame();
    EXPECT_EQ(backs, 1);
    ASSERT_EQ(ups.size(), 2u);
    EXPECT_EQ(ups[0].startScreenPosition, Vector2(10, 20));
    EXPECT_EQ(ups[0].screenPosition, Vector2(30, 20));
}

// Clears the back buffer to a colour, standing in for the renderer.
struct ClearSystem : SceneSystem {
    void OnDraw(Scene&) override {
        glClearColor(0.f, 1.f, 0.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
};

TEST_F(AppShellTest, OffscreenWindowDrawsPresentsAndCapturesAFrame) {
    // SDL reads this variable when its video part starts, so it has to be set before Open.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ShellSettings settings;
    settings.window.width = 90;
    settings.window.height = 160;
    AppShell shell(scene, settings);
    bool opened;
    {
        LogCapture quiet;
        opened = shell.Open();
    }
    if (!opened) GTEST_SKIP() << "no offscreen video driver";
    scene.AddSystem<ClearSystem>();
    Application::SetTargetFrameRate(-1);
    EXPECT_TRUE(shell.RunFrame());
    EXPECT_TRUE(SplashScreen::IsFinished());
    // A frame takes the capture, so the order is request, run a frame, then read.
    shell.RequestCapture();
    EXPECT_TRUE(shell.RunFrame());
    ASSERT_TRUE(shell.HasCapture());
    const FrameCapture& c = shell.capture();
    int w = 0, h = 0;
    // The size is compared with the drawable, which on a scaled display can differ from the 90 x
    // 160 asked for.
    shell.window()->DrawableSize(w, h);
    EXPECT_EQ(c.width, w);
    EXPECT_EQ(c.height, h);
    ASSERT_EQ(c.rgba.size(), static_cast<std::size_t>(w * h * 4));
    // The whole buffer has one colour, so the first pixel speaks for all: green and alpha of 1
    // come back as 255.
    EXPECT_EQ(c.rgba[0], 0);
    EXPECT_EQ(c.rgba[1], 255);
    EXPECT_EQ(c.rgba[3], 255);
    EXPECT_GT(Time::realtimeSinceStartup(), 0.f);
}

}  // namespace
