/*
 * Drives the settings, main menu, terms and exit windows through taps and the back key, and checks
 * their effect on the game record, the save file and the level. The helpers at the top fetch each
 * window from the UI and feed input; most tests then wait for a cube in hand before they open
 * anything. A table of switches runs the same two tests on music, sounds and vibration.
 * Relaunching the harness shows what survives a restart, and a wait for the window gate comes
 * before a tap that has to fire a cube after a window closed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "game/gameplay/LevelField.h"
#include "game/gameplay/TimeUtils.h"
#include "game/integration/ABController.h"
#include "game/presentation/SoundController.h"
#include "game/presentation/TapticsManagerCustom.h"
#include "game/save/SaveController.h"
#include "game/ui/ExitWindow.h"
#include "game/ui/MainMenuWindow.h"
#include "game/ui/PrivacyWindowController.h"
#include "game/ui/SettingsMainMenuWindow.h"
#include "game/ui/SettingsWindow.h"

namespace game::testing {
namespace {

// A screen point over the board and clear of the buttons used here. A tap on it fires the cube in
// play and must fire nothing while a window blocks the game.
const engine::Vector2 kOnTheBoard{540, 1000};

// The cast is unchecked, so the handle must hold this very window type. The window is looked up on
// each call, which is why the tests call this again after a relaunch instead of keeping a
// reference.
SettingsWindow& Settings() {
    return static_cast<SettingsWindow&>(*Ui().settingsWindow.Get());
}
MainMenuWindow& Menu() {
    return static_cast<MainMenuWindow&>(*Ui().mainMenuWindow.Get());
}
SettingsMainMenuWindow& MenuSettings() {
    return *Ui().settingsMainMenuWindow.Get();
}
ExitWindow& Exit() {
    return static_cast<ExitWindow&>(*Ui().exitWindow.Get());
}
// Reads the window's own flag; a hidden parent would not change the answer.
bool Up(const engine::Component& window) {
    return window.gameObject().activeSelf();
}
// The key is only fed to the input system here; the step gives the game the frame in which it
// reacts.
void Back(GameHarness& h) {
    h.scene().GetSystem<engine::InputSystem>()->FeedBack();
    h.Step();
}
// Goes through a real tap at the middle of the toggle, so the toggle must be on screen. A failed
// assertion leaves this helper but not the test that called it.
void TapToggle(GameHarness& h, engine::Toggle* toggle) {
    ASSERT_NE(toggle, nullptr);
    h.Tap(toggle->GetComponent<engine::RectTransform>()->screenRect().center());
}
// Waits out the window manager's delay after the last window closed.
void WaitForTheGate(GameHarness& h) {
    // The flag outlives the window: the main menu test finds it still set right after play closes
    // the menu. A tap on the board before it clears would fire nothing.
    ASSERT_TRUE(h.StepUntil([] { return !Ui().anyWindowIsActive; }, 10));
}

// Each switch of the settings: its row, its flag in the game record and its event, and what
// it silences.
struct SwitchCase {
    const char* name;
    // Pointers to members let one test body serve every row: the toggle is picked from whichever
    // settings window is up, the flag from the record in memory or from one loaded from the file.
    engine::Handle<engine::Toggle> SettingsSwitches::*toggle;
    bool GameData::*flag;
    BoolEvent EventsController::*changed;
    // Starts something the switch must silence (nothing when it is on already).
    std::function<void(GameHarness&)> start;
    // Whether it is silent now.
    std::function<bool(GameHarness&)> silent;
};

// Counts the effect sources that are playing now. Empty slots are skipped, and the music source is
// asked about separately.
int PlayingEffects() {
    int n = 0;
    for (auto& s : SoundController::instance->audioSources)
        n += s && s->isPlaying();
    return n;
}

const SwitchCase kSwitches[] = {
    {"Music", &SettingsSwitches::music, &GameData::settingsMusic,
     &EventsController::settingsMusicChanged, [](GameHarness&) {},
     [](GameHarness&) { return !SoundController::instance->musicSource->isPlaying(); }},
    {"Sounds", &SettingsSwitches::sounds, &GameData::settingsSounds,
     &EventsController::settingsSoundChanged,
     [](GameHarness& h) {
         // Gives the switch a running sound to cut off; without it the check would cover new
         // sounds alone.
         h.game().events.playSound.Invoke(SoundController::SOUND_UI_END_GAME_WINDOW);
     },
     [](GameHarness& h) {
         // Asks for one more sound first. Silence then means both that the running sound was
         // stopped and that a new one is refused.
         h.game().events.playSound.Invoke(SoundController::SOUND_CUBE_SHOT);
         return PlayingEffects() == 0;
     }},
    {"Vibration", &SettingsSwitches::vibration, &GameData::settingsVibration,
     &EventsController::settingsVibrationChanged, [](GameHarness&) {},
     [](GameHarness& h) {
         // A pulse leaves nothing to look at afterwards, so the request counter is compared before
         // and after. The heavy call is counted under the medium pulse.
         const int before = engine::Haptics::RequestedPulses(engine::HapticPulse::Medium);
         TapticsManagerCustom::Heavy(h.game().gameData);
         return engine::Haptics::RequestedPulses(engine::HapticPulse::Medium) == before;
     }},
};

// Found by the test library through the namespace of the type; without it a failing case would be
// printed as raw bytes.
void PrintTo(const SwitchCase& c, std::ostream* os) {
    *os << c.name;
}

class SettingsSwitch : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(SettingsSwitch, TakesEffectAtOnceAndStaysAfterARestart) {
    const SwitchCase& c = GetParam();
    GameHarness h;
    ASSERT_TRUE(h.WaitForCubeInHand());
    // Listens before the window opens, so an event raised by the opening itself would be caught by
    // the check for an empty list.
    std::vector<bool> raised;
    (Bus().*c.changed).AddListener([&](bool on) { raised.push_back(on); });
    ASSERT_TRUE(h.TapButton(Hud().settingsButton.Get()));
    ASSERT_TRUE(Up(Settings()));
    EXPECT_TRUE(raised.empty()) << "the record and the switches agree: nothing to store";
    engine::Toggle* toggle = (Settings().switches.*c.toggle).Get();
    ASSERT_TRUE(toggle->isOn());
    // Shows that the thing can be heard or felt while the switch is on. Otherwise the silence
    // after the tap would prove nothing.
    c.start(h);
    EXPECT_FALSE(c.silent(h));

    TapToggle(h, toggle);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(h.game().gameData.*c.flag);
    EXPECT_EQ(raised, std::vector<bool>{false});
    EXPECT_TRUE(c.silent(h)) << "at once, with the window still up";
    // Loaded while the window is still open, so the save can't depend on the OK button.
    EXPECT_FALSE(SaveController::instance->Load(SaveController::DATA_SAVE_FILE).*c.flag);
    ASSERT_TRUE(h.TapButton(Settings().okButton.Get()));
    EXPECT_FALSE(Up(Settings()));

    h.Relaunch();
    ASSERT_TRUE(h.WaitForCubeInHand());
    EXPECT_FALSE(h.game().gameData.*c.flag);
    // Started again in the new session, because a fresh launch would be silent for sounds and
    // vibration even with the switch on.
    c.start(h);
    EXPECT_TRUE(c.silent(h)) << "still off after a restart";
    ASSERT_TRUE(h.TapButton(Hud().settingsButton.Get()));
    EXPECT_FALSE((Settings().switches.*c.toggle)->isOn());
    TapToggle(h, (Settings().switches.*c.toggle).Get());
    EXPECT_TRUE(h.game().gameData.*c.flag);
    // Does nothing for music, so there the toggle itself must have brought the playback back.
    c.start(h);
    EXPECT_FALSE(c.silent(h)) << "back on";
}

// Listeners of the event read the record, so the flag is stored first; the save comes last.
TEST_P(SettingsSwitch, StoresTheFlagBeforeRaisingItsEventAndSavesAfter) {
    const SwitchCase& c = GetParam();
    GameHarness h;
    ASSERT_TRUE(h.WaitForCubeInHand());
    ASSERT_TRUE(h.TapButton(Hud().settingsButton.Get()));
    struct Seen {
        bool stored, saved;
    };
    // Both values are taken inside the listener, the one moment at which record and file differ.
    // Switching from on to off gives stored = false and saved = true; saving before the event
    // would give false for both.
    std::vector<Seen> seen;
    (Bus().*c.changed).AddListener([&](bool) {
        seen.push_back({h.game().gameData.*c.flag,
                        SaveController::instance->Load(SaveController::DATA_SAVE_FILE).*c.flag});
    });
    TapToggle(h, (Settings().switches.*c.toggle).Get());
    // Must stop the test on a wrong count, since the next lines index the first entry.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FALSE(seen[0].stored) << "the record holds the new flag when the event is raised";
    EXPECT_TRUE(seen[0].saved) << "the file still holds the old one";
    EXPECT_FALSE(SaveController::instance->Load(SaveController::DATA_SAVE_FILE).*c.flag);
}

INSTANTIATE_TEST_SUITE_P(Settings, SettingsSwitch, ::testing::ValuesIn(kSwitches),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Settings, OpeningStoresOnlyWhatTheSwitchesShowDifferently) {
    GameHarness h;
    ASSERT_TRUE(h.WaitForCubeInHand());
    // One counter for the three events: with only music changed, a total of 1 shows that the two
    // matching switches raised nothing.
    int changes = 0;
    Bus().settingsVibrationChanged.AddListener([&](bool) { ++changes; });
    Bus().settingsSoundChanged.AddListener([&](bool) { ++changes; });
    Bus().settingsMusicChanged.AddListener([&](bool) { ++changes; });
    // Writes the record alone and raises no event. Opening the window then has to notice the
    // difference, raise the event and save.
    h.game().gameData.settingsMusic = false;  // changed behind the window's back
    ASSERT_TRUE(h.TapButton(Hud().settingsButton.Get()));
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(Settings().switches.music->isOn());
    EXPECT_FALSE(SoundController::instance->musicSource->isPlaying());
    EXPECT_FALSE(SaveController::instance->Load(SaveController::DATA_SAVE_FILE).settingsMusic);
}

TEST(Settings, RestartStartsTheNextLevelWithoutWaitingForTheAdvertisement) {
    GameHarness h;
    h.ads();
    ASSERT_TRUE(h.WaitForCubeInHand());
    h.AimAndFire(0);
    ASSERT_TRUE(h.WaitForCubeInHand());
    const int level = h.game().gameData.level;
    engine::Handle<LevelField> board = h.field();
    ASSERT_TRUE(h.TapButton(Hud().settingsButton.Get()));
    ASSERT_TRUE(h.TapButton(Settings().restartButton.Get()));

    EXPECT_FALSE(Up(Settings()));
    // The advertisement is requested, but this test never finishes it. The new level and board
    // below are there all the same, without a frame stepped in between.
    EXPECT_EQ(h.ads().placements, std::vector<std::string>{"restart_options"});
    EXPECT_EQ(h.game().gameData.level, level + 1);
    EXPECT_NE(h.field(), board.Get());
    // The abandoned level must not come back from a save at the next launch.
    EXPECT_FALSE(SaveController::instance->HasLevelSave());
    ASSERT_TRUE(h.WaitForCubeInHand());
    EXPECT_EQ(h.level().score(), 0);
}

TEST(Settings, LinksOpenThePrivacyPolicyAndCopyTheInstallationId) {
    GameHarness h;
    ASSERT_TRUE(h.WaitForCubeInHand());
    std::vector<std::string> opened;
    // Catches the address instead of opening a browser; returning true reports it as opened.
    engine::Url::SetOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    ABController::instance->installationId = "a1b2-c3d4";
    ASSERT_TRUE(h.TapButton(Hud().settingsButton.Get()));
    ASSERT_TRUE(h.TapButton(Settings().privacyPolicyButton.Get()));
    ASSERT_TRUE(h.TapButton(Settings().copyIdButton.Get()));
    // The opener is shared beyond this test and holds a reference to the local list, so it is
    // taken out before the list goes.
    engine::Url::SetOpener({});
    EXPECT_EQ(opened, std::vector<std::string>{PrivacyWindowController::TOS_URL});
    EXPECT_TRUE(engine::Url::IsAllowed(PrivacyWindowController::TOS_URL));
    EXPECT_EQ(engine::Clipboard::GetText(), "a1b2-c3d4");
    EXPECT_TRUE(Up(Settings())) << "the links leave the window open";
}

TEST(MainMenu, TheWayThereSavesTheLevelAndPlayBringsItBack) {
    GameHarness h;
    ASSERT_TRUE(h.WaitForCubeInHand());
    h.AimAndFire(0);
    ASSERT_TRUE(h.WaitForCubeInHand());
    // Counted after a shot, to recognise this board again when the save is loaded.
    const int cubes = static_cast<int>(h.BoardCubes().size());
    int settingsClosed = 0, menuClosed = 0, boards = 0;
    Bus().settingsWindowClosed.AddListener([&] { ++settingsClosed; });
    Bus().mainMenuClosed.AddListener([&] { ++menuClosed; });
    // Stands in for the leader board, so the button is checked by a count.
    Ui().hooks.showLeaderBoard = [&] { ++boards; };

    ASSERT_TRUE(h.TapButton(Hud().settingsButton.Get()));
    ASSERT_TRUE(h.TapButton(Settings().toMenuButton.Get()));
    EXPECT_FALSE(Up(Settings()));
    EXPECT_EQ(settingsClosed, 1);
    ASSERT_TRUE(Up(Menu()));
    EXPECT_FALSE(Ui()._gameCanvas->enabled()) << "no HUD over the menu";
    EXPECT_EQ(h.field(), nullptr) << "the board is gone";
    EXPECT_TRUE(SaveController::instance->HasLevelSave());

    // The menu's settings only hide when done: nothing on the bus waits for them.
    ASSERT_TRUE(h.TapButton(Menu().settingsButton.Get()));
    ASSERT_TRUE(Up(MenuSettings()));
    TapToggle(h, MenuSettings().switches.music.Get());
    EXPECT_FALSE(h.game().gameData.settingsMusic);
    EXPECT_FALSE(SoundController::instance->musicSource->isPlaying());
    ASSERT_TRUE(h.TapButton(MenuSettings().okButton.Get()));
    EXPECT_FALSE(Up(MenuSettings()));
    // Still 1 from leaving the level: closing the menu's own settings must not raise the event of
    // the in-game ones.
    EXPECT_EQ(settingsClosed, 1);
    ASSERT_TRUE(h.TapButton(Menu().highscroesButton.Get()));
    EXPECT_EQ(boards, 1);

    ASSERT_TRUE(h.TapButton(Menu().playButton.Get()));
    EXPECT_FALSE(Up(Menu()));
    EXPECT_EQ(menuClosed, 1);
    EXPECT_TRUE(Ui()._gameCanvas->enabled());
    EXPECT_TRUE(Ui().anyWindowIsActive) << "the tap on play fires nothing";
    ASSERT_TRUE(h.WaitForCubeInHand());
    EXPECT_EQ(static_cast<int>(h.BoardCubes().size()), cubes) << "the saved board is back";
    // A next board starts at a z above 0 and flies in; a restored one stands at 0 from the start.
    EXPECT_EQ(h.field()->transform().position().z, 0) << "at once, without the fly-in";
    WaitForTheGate(h);
    h.Tap(kOnTheBoard);
    EXPECT_TRUE(h.level().cubeFired());
}

TEST(Terms, ANewPlayerAcceptsThemOnceAndIsNeverAskedAgain) {
    // Asks the harness for a player who has not accepted the terms; the other tests here use its
    // default.
    GameHarness h(1, GameHarness::Player::New);
    ASSERT_TRUE(h.WaitForCubeInHand());
    engine::GameObject& prompt = *Ui().privacyWindow.Get();
    auto& terms = *prompt.GetComponent<PrivacyWindowController>();
    ASSERT_TRUE(prompt.activeSelf());
    std::vector<std::string> opened;
    engine::Url::SetOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    ASSERT_TRUE(h.TapButton(terms.tosButton.Get()));
    ASSERT_TRUE(h.TapButton(terms.privacyButton.Get()));
    engine::Url::SetOpener({});
    // Both links lead to the same page, so two taps give the same address twice.
    EXPECT_EQ(opened, std::vector<std::string>(2, PrivacyWindowController::TOS_URL));
    // Tries both ways past the prompt, a tap on the board and the back key. Neither may fire a
    // cube, hide the prompt or bring up the exit window.
    h.Tap(kOnTheBoard);
    Back(h);
    EXPECT_FALSE(h.level().cubeFired()) << "no play before the terms";
    EXPECT_TRUE(prompt.activeSelf()) << "the back key does not dismiss them";
    EXPECT_FALSE(Up(Exit()));

    ASSERT_TRUE(h.TapButton(terms.okButton.Get()));
    EXPECT_FALSE(prompt.activeSelf());
    EXPECT_TRUE(SaveController::instance->Load(SaveController::DATA_SAVE_FILE).tosAccepted);
    WaitForTheGate(h);
    h.Tap(kOnTheBoard);
    EXPECT_TRUE(h.level().cubeFired());

    h.Relaunch();
    // Gives the prompt some frames in which it could appear. The gate is checked too, since a flag
    // left set would block play with no window to be seen.
    h.Step(10);
    EXPECT_FALSE(Ui().privacyWindow->activeSelf());
    EXPECT_FALSE(Ui().anyWindowIsActive);
}

TEST(BackKey, ClosesTheWindowThatIsUpAndElseAsksWhetherToQuit) {
    GameHarness h;
    ASSERT_TRUE(h.WaitForCubeInHand());
    // In play: the exit prompt, over a paused level.
    Back(h);
    ASSERT_TRUE(Up(Exit()));
    // True when the prompt came up over a level and false over the main menu, as checked further
    // down.
    EXPECT_TRUE(Exit().needToSendEvent);
    EXPECT_TRUE(TimeUtils::instance->isPaused);
    // The second press closes the prompt it opened and has to lift the pause with it, or the level
    // would stand still.
    Back(h);
    EXPECT_FALSE(Up(Exit()));
    EXPECT_FALSE(TimeUtils::instance->isPaused);

    // A window that is up closes.
    ASSERT_TRUE(h.TapButton(Hud().settingsButton.Get()));
    Back(h);
    EXPECT_FALSE(Up(Settings()));
    EXPECT_FALSE(Up(Exit()));

    // At the main menu: the exit prompt too, and the menu's settings close first.
    ASSERT_TRUE(h.TapButton(Hud().settingsButton.Get()));
    ASSERT_TRUE(h.TapButton(Settings().toMenuButton.Get()));
    ASSERT_TRUE(h.TapButton(Menu().settingsButton.Get()));
    // One press closes one window: the first takes the menu's settings away, and only the next
    // brings up the exit prompt.
    Back(h);
    EXPECT_FALSE(Up(MenuSettings()));
    EXPECT_FALSE(Up(Exit()));
    Back(h);
    ASSERT_TRUE(Up(Exit()));
    EXPECT_FALSE(Exit().needToSendEvent);
    Back(h);
    EXPECT_FALSE(Up(Exit()));
    EXPECT_TRUE(Up(Menu()));
}

TEST(Exit, NoGoesBackToPlayAndYesQuitsWithTheLevelSaved) {
    GameHarness h;
    ASSERT_TRUE(h.WaitForCubeInHand());
    h.AimAndFire(0);
    ASSERT_TRUE(h.WaitForCubeInHand());
    Back(h);
    // Saying no must also lift the pause and, after the delay, let taps through; the shot below
    // proves both.
    ASSERT_TRUE(h.TapButton(Exit().noButton.Get()));
    EXPECT_FALSE(Up(Exit()));
    EXPECT_FALSE(TimeUtils::instance->isPaused);
    WaitForTheGate(h);
    h.Tap(kOnTheBoard);
    EXPECT_TRUE(h.level().cubeFired()) << "play goes on";

    ASSERT_TRUE(h.WaitForCubeInHand());
    h.StepSeconds(2);  // the shot has settled
    // Taken once the board is at rest, as merges still running would change the score or the
    // number of cubes between here and the save.
    const int score = h.level().score();
    const int cubes = static_cast<int>(h.BoardCubes().size());
    Back(h);
    ASSERT_TRUE(h.TapButton(Exit().yesButton.Get()));
    // Yes only sets a request, so the test goes on running. The request is shared state and is
    // cleared before the relaunch.
    EXPECT_TRUE(engine::Application::IsQuitRequested());
    engine::Application::ClearQuitRequest();
    h.Relaunch();  // the app's way out: the scene hears that it quits
    ASSERT_TRUE(h.WaitForCubeInHand());
    EXPECT_EQ(h.level().score(), score);
    EXPECT_EQ(static_cast<int>(h.BoardCubes().size()), cubes);
}

}  // namespace
}  // namespace game::testing
