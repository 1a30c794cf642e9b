#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "UiTestSupport.h"
#include "engine/platform/Platform.h"
#include "engine/render/Render.h"
#include "game/localisation/DeviceLanguage.h"
#include "game/localisation/LanguageTable.h"
#include "game/localisation/LocaleService.h"
#include "game/ui/BigCubeCollapsedWindow.h"
#include "game/ui/CubeCollapsedWindow.h"
#include "game/ui/GetItemWindow.h"
#include "game/ui/ItemPanel.h"
#include "game/ui/LoseWindow.h"
#include "game/ui/LoseWindowAdPanel.h"
#include "game/ui/MainMenuWindow.h"
#include "game/ui/PrivacyWindowController.h"
#include "game/ui/RateUsWindow.h"
#include "game/ui/SettingsMainMenuWindow.h"
#include "game/ui/SettingsWindow.h"
#include "game/ui/Toast.h"
#include "tests/support/OffscreenWindow.h"
#include "tests/support/TestDirectory.h"

namespace game::testing {
namespace {

// The smallest phone screen the game is laid out for.
constexpr int kWidth = 360, kHeight = 640;

// The game in one language, with a best score to show and the lose window's revive offer up,
// and each menu and prompt in turn: every label must fit its rectangle. Fitting is measured with
// the fonts' real metrics, so every language runs headless; a few are also drawn offscreen, where
// each label must put ink inside its rectangle and the frames are saved for a look.
struct LabelsCase {
    const char* code;
    bool drawn;
};

class UiLabels : public ::testing::TestWithParam<LabelsCase> {
protected:
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<GameHarness> h;

    void SetUp() override {
        DeviceLanguageSource::SetOverride(GetParam().code);
        if (!GetParam().drawn) {
            h = std::make_unique<GameHarness>(1);
            return;
        }
        window = engine::test::OpenOffscreenWindow(kWidth, kHeight);
        if (!window) GTEST_SKIP() << "no GL context through the offscreen driver";
        h = std::make_unique<GameHarness>(1, *window);
    }
    void TearDown() override {
        h.reset();
        window.reset();
        DeviceLanguageSource::ClearOverride();
    }

    // Every label shown under the object fits, in a text of the table; drawn, it inks its box.
    void ExpectLabelsFit(engine::GameObject& root, const std::string& what) {
        std::vector<engine::RichLabel*> rich;
        root.GetComponentsInChildren<engine::RichLabel>(rich);
        std::vector<engine::Label*> plain;
        root.GetComponentsInChildren<engine::Label>(plain);
        ASSERT_FALSE(rich.empty());
        std::vector<engine::Graphic*> shown;
        for (engine::RichLabel* l : rich) {
            SCOPED_TRACE(l->gameObject().name() + ": " + l->text);
            EXPECT_FALSE(l->text.empty());
            EXPECT_EQ(l->text.find("[Error="), std::string::npos);
            const engine::Vector2 box = l->rectTransform()->rect().size();
            EXPECT_TRUE(engine::TextFits(l->layout(), box, l->enableWordWrapping))
                << "at " << l->fontSizeUsed() << " in " << box.x << "x" << box.y;
            shown.push_back(l);
        }
        for (engine::Label* l : plain) {
            SCOPED_TRACE(l->gameObject().name() + ": " + l->text);
            const engine::Vector2 box = l->rectTransform()->rect().size();
            EXPECT_TRUE(engine::TextFits(l->layout(), box, l->horizontalWrap));
            shown.push_back(l);
        }
        if (h->renderer()) ExpectInk(shown, what);
    }

    void ExpectInk(const std::vector<engine::Graphic*>& labels, const std::string& what) {
        h->Step();
        std::vector<uint8_t> px;
        int w = 0, hgt = 0;
        ASSERT_TRUE(h->renderer()->ReadPixels(px, w, hgt));
        // Kept in TWOFOLD_SHOT_DIR for a look when that is set, else in the test's own folder.
        const engine::test::TestDirectory temp("ui-labels");
        const char* keep = std::getenv("TWOFOLD_SHOT_DIR");
        const std::string path =
            std::string(keep ? keep : temp.path()) + "/ui_" + what + "_" + GetParam().code + ".png";
        EXPECT_TRUE(h->renderer()->SaveScreenshot(path));
        for (engine::Graphic* g : labels) {
            const engine::Rect r = g->rectTransform()->screenRect();
            // Text is drawn light on dark outlines, or dark on the window's card: either way
            // the rectangle holds pixels far apart in brightness.
            int lo = 255, hi = 0;
            for (int y = std::max(0, int(r.y)); y < std::min(hgt, int(r.yMax())); ++y)
                for (int x = std::max(0, int(r.x)); x < std::min(w, int(r.xMax())); ++x) {
                    const uint8_t* p = px.data() + (static_cast<std::size_t>(y) * w + x) * 4;
                    const int v = (p[0] + p[1] + p[2]) / 3;
                    lo = std::min(lo, v);
                    hi = std::max(hi, v);
                }
            EXPECT_GT(hi - lo, 100) << g->gameObject().name() << " drew nothing visible";
        }
    }
};

TEST_P(UiLabels, EveryHudAndLoseWindowLabelFitsItsBox) {
    ASSERT_TRUE(h->WaitForCubeInHand());
    EXPECT_EQ(LocaleService::Instance().CurrentLanguage(),
              FindLanguageName(GetParam().code).value());
    h->game().gameData.highScore = 88888;
    h->game().SetLevel(98);  // two- and three-digit level numbers
    h->level().SetScore(123456);
    h->StepSeconds(0.5f);  // the new-best badge has grown
    ExpectLabelsFit(Hud().gameObject(), "hud");

    h->ads().SetRewardedReady(true);
    LoseRun(*h);
    h->StepSeconds(LoseWindow::kFadeTime + 0.45f);  // the offer has grown
    LoseWindow& w = h->loseWindow();
    ExpectLabelsFit(w.gameObject(), "lose");
    // Waiting for the advertisement: the next-level button instead of the offer.
    ASSERT_TRUE(h->TapButton(w.adPanel->reviveButton.Get()));
    ASSERT_TRUE(w.nextLevelButton->gameObject().activeSelf());
    h->StepSeconds(0.2f);
    ExpectLabelsFit(w.gameObject(), "lose_next");
}

TEST_P(UiLabels, EveryMenuAndPromptLabelFitsItsBox) {
    ASSERT_TRUE(h->WaitForCubeInHand());
    auto expectFit = [&](engine::Component& window, const std::string& what) {
        h->StepSeconds(0.3f);  // the switches' knobs have slid
        ExpectLabelsFit(window.gameObject(), what);
    };
    Bus().showPrivacyWindow.Invoke();
    auto& terms = *Ui().privacyWindow->GetComponent<PrivacyWindowController>();
    expectFit(terms, "terms");
    terms.OnOkClick();

    Bus().showSettingsWindow.Invoke(false);
    auto& settings = static_cast<SettingsWindow&>(*Ui().settingsWindow.Get());
    settings.switches.sounds->SetIsOn(false);  // one switch of each look
    expectFit(settings, "settings");
    settings.switches.sounds->SetIsOn(true);
    settings.CloseWindow();

    Bus().showExitWindow.Invoke(true);
    expectFit(*Ui().exitWindow.Get(), "exit");
    Ui().exitWindow->CloseWindow();

    Bus().showRateUsWindow.Invoke("after_cube_2048");
    auto& rate = static_cast<RateUsWindow&>(*Ui().rateUsWindow.Get());
    rate.OnRateUsButton();  // no star yet: the second hint shows
    rate.OnStarSelectionChanged(2, true);
    expectFit(rate, "rate_us");
    rate.OnRateUsButton();
    h->StepSeconds(Toast::kFadeIn);
    ExpectLabelsFit(rate.thanks->gameObject(), "thanks");
    h->StepSeconds(Toast::kHold + Toast::kFadeOut);

    Bus().showSettingsWindow.Invoke(false);
    settings.OnToMenuClick();
    auto& menu = static_cast<MainMenuWindow&>(*Ui().mainMenuWindow.Get());
    expectFit(menu, "menu");
    menu.OnSettingsClick();
    expectFit(*Ui().settingsMainMenuWindow.Get(), "menu_settings");
}

// The milestone window with its skip link grown, the big one with each congratulation and the
// win, and the get-item window for each booster.
TEST_P(UiLabels, EveryRewardWindowLabelFitsItsBox) {
    ASSERT_TRUE(h->WaitForCubeInHand());
    h->ads().SetRewardedReady(true);
    h->game().gameData.rateUsWasMade = true;  // no rating prompt after the 2048 over the rest
    // Opened as the milestone controller opens them; the big panels' growth is skipped.
    Bus().showCubeCollapsedWindow.Invoke(1024);
    Window& cube = *Ui().cubeCollapsedWindow;
    ASSERT_TRUE(cube.gameObject().activeSelf());
    h->StepSeconds(CubeCollapsedWindow::kPanelGrow + CubeCollapsedWindow::kSkipDelay +
                   CubeCollapsedWindow::kSkipGrow + 0.1f);
    ExpectLabelsFit(cube.gameObject(), "milestone");
    cube.CloseWindow();

    auto& big = dynamic_cast<BigCubeCollapsedWindow&>(*Ui().bigCubeCollapsedWindow);
    for (int number = 2048; number <= 2 * BigCubeCollapsedWindow::kLastCube; number *= 2) {
        SCOPED_TRACE(number);
        Bus().showBigCubeCollapsedWindow.Invoke(number);
        ASSERT_TRUE(big.gameObject().activeSelf());
        for (engine::GameObject* panel : {big.bigCubePanel.Get(), big.winPanel.Get()})
            engine::Tweens::KillByTarget(*panel, true);
        ExpectLabelsFit(big.gameObject(), "big" + std::to_string(number));
        big.CloseWindow();
    }

    Window& item = *Ui().getItemWindow;
    for (ItemPanel* panel : {Hud().bombsPanel.Get(), Hud().heartsPanel.Get()}) {
        ASSERT_TRUE(h->TapButton(panel->addButton.Get()));
        ASSERT_TRUE(item.gameObject().activeSelf());
        h->StepSeconds(GetItemWindow::kPanelGrow + 0.1f);
        ExpectLabelsFit(item.gameObject(), "get_" + panel->gameObject().name());
        item.CloseWindow();
        h->StepSeconds(0.1f);
    }
}

const LabelsCase kLanguages[] = {
    {"EN", false},    {"DE", true},     {"ES_LA", false}, {"ES-EU", false}, {"FR", false},
    {"PT-BR", false}, {"PT-EU", false}, {"IT", false},    {"ID", false},    {"PL", false},
    {"TR", false},    {"Malay", false}, {"RU", false},    {"VI", false},    {"TH", true},
    {"ZH-S", false},  {"ZH-T", false},  {"JA", true},     {"KO", false},
};

INSTANTIATE_TEST_SUITE_P(Languages, UiLabels, ::testing::ValuesIn(kLanguages),
                         [](const auto& info) {
                             std::string name = info.param.code;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name + (info.param.drawn ? "_drawn" : "");
                         });

}  // namespace
}  // namespace game::testing
