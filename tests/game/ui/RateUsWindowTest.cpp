/*
 * Checks when the rate-us prompt appears, what it records and where a rating leads. The fixture
 * freezes the clock and swaps the link opener and the rating hook for recorders, so each test
 * compares exact timestamps, pages and reports. Some tests reach the prompt by losing a run;
 * others raise the bus event that shows it, as after a milestone in play. The difference matters
 * afterwards: closing the first kind starts the next level, while the second leaves the board
 * alone.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "UiTestSupport.h"
#include "engine/platform/Platform.h"
#include "game/gameplay/LevelField.h"
#include "game/gameplay/Timestamp.h"
#include "game/progress/RateUsController.h"
#include "game/save/SaveController.h"
#include "game/ui/RateUsButton.h"
#include "game/ui/RateUsWindow.h"
#include "game/ui/Star.h"
#include "game/ui/Toast.h"

namespace game::testing {
namespace {

// A fixed moment, so the stored time of a showing can be compared exactly and two runs in one test
// fall on the same day.
constexpr int kNow = 1'700'000'000;

// The game with its rate-us prompt; the pages it opens and the ratings it reports are kept.
struct RateUsTest : ::testing::Test {
    // Declared first, so the harness is built before the constructor body calls Ui() and is
    // destroyed after the two lists.
    GameHarness h;
    std::vector<std::string> opened;
    std::vector<std::pair<std::string, int>> reports;

    RateUsTest() {
        Timestamp::SetNowOverride(
            std::chrono::system_clock::time_point(std::chrono::seconds(kNow)));
        engine::Url::SetOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        Ui().hooks.rateUs = [this](const std::string& reason, int rating) {
            reports.emplace_back(reason, rating);
        };
    }
    // The clock and the opener are shared with other tests, and the opener holds this fixture's
    // address, so both are put back before the members go.
    ~RateUsTest() override {
        engine::Url::SetOpener({});
        Timestamp::SetNowOverride(std::nullopt);
    }

    RateUsWindow& window() { return static_cast<RateUsWindow&>(*Ui().rateUsWindow.Get()); }
    bool Shown() { return window().gameObject().activeSelf(); }
    // Counts from 1 as the player does: TapStar(3) taps stars[2]. n must lie between 1 and the
    // number of stars.
    void TapStar(int n) {
        h.Tap(window().stars[n - 1]->GetComponent<engine::RectTransform>()->screenRect().center());
    }
    std::vector<bool> StarsOn() {
        std::vector<bool> on;
        for (auto& s : window().stars)
            on.push_back(s->isOn());
        return on;
    }
    // Counts the requests for one placement by name, so requests for others don't disturb the
    // result.
    int Requests(const std::string& placement) {
        int n = 0;
        for (const std::string& p : h.ads().placements)
            n += p == placement;
        return n;
    }
};

// The two prompts that follow a run: enough levels, or a quarter of an hour in the app.
struct AfterRunCase {
    const char* placement;
    int levelBefore;    // the level counter before the run ends
    float playSeconds;  // game time played before the run ends
};

void PrintTo(const AfterRunCase& c, std::ostream* os) {
    *os << c.placement;
}

// Takes the parameter through the interface class, because RateUsTest is already a test;
// TestWithParam would bring in a second test base.
class RateUsAfterRun : public RateUsTest, public ::testing::WithParamInterface<AfterRunCase> {};

TEST_P(RateUsAfterRun, TheRunsEndAsksAndClosingStartsTheNextLevel) {
    const AfterRunCase& c = GetParam();
    h.ads();
    ASSERT_TRUE(h.WaitForCubeInHand());
    h.game().gameData.level = c.levelBefore;
    // Only the session case needs play time; the level case passes 0 and relies on its counter.
    if (c.playSeconds > 0) h.StepLongFrame(c.playSeconds);
    LoseRunAndGoOn(h);

    ASSERT_TRUE(Shown());
    EXPECT_EQ(window().currentPlacement, c.placement);
    EXPECT_TRUE(Ui().anyWindowIsActive);
    EXPECT_EQ(Requests(GameController::PL_INTER_LEVEL_END), 0) << "the prompt instead";
    // The showing is on record at once, whatever the player does next.
    EXPECT_EQ(SaveController::instance->LoadAnalytics().lastRateUsTimestamp, kNow);
    // Losing the run moves the counter on before it is recorded: 19 becomes 20, and 1 becomes 2 in
    // the session case.
    EXPECT_EQ(SaveController::instance->LoadAnalytics().rateUsLevel, c.levelBefore + 1);
    engine::Handle<LevelField> board = h.field();
    // Time in which a next board would have come; the same board and an empty hand show that the
    // game waits.
    h.StepSeconds(2);
    EXPECT_EQ(h.field(), board.Get()) << "the next level waits for the prompt";
    EXPECT_EQ(h.CubeInHand(), nullptr);

    ASSERT_TRUE(h.TapButton(window().closeButton.Get()));
    EXPECT_FALSE(Shown());
    // Closing is reported too, with 0 for the rating. It leaves the rated flag off, so the player
    // may be asked again another time.
    EXPECT_EQ(reports, (std::vector<std::pair<std::string, int>>{{c.placement, 0}}));
    EXPECT_FALSE(h.game().gameData.rateUsWasMade) << "closing is no rating";
    EXPECT_NE(h.field(), board.Get()) << "the next board flies in";
    ASSERT_TRUE(h.WaitForCubeInHand());
    EXPECT_FALSE(Ui().anyWindowIsActive);

    // The next run's end, the same day, goes on to the advertisement and the next level.
    LoseRunAndGoOn(h);
    // The clock has not moved since the first showing, so the prompt holds back and the
    // advertisement it displaced is requested for the first time.
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Requests(GameController::PL_INTER_LEVEL_END), 1);
    EXPECT_TRUE(opened.empty());
}

// The first row reaches level 20 with no play time. The second stays at a low level but plays 901
// s, one second over 15 * 60 = 900.
const AfterRunCase kAfterRunCases[] = {
    {"after_level_20", 19, 0},
    {"after_20_min", 1, 901},
};

INSTANTIATE_TEST_SUITE_P(RateUs, RateUsAfterRun, ::testing::ValuesIn(kAfterRunCases),
                         [](const auto& info) { return std::string(info.param.placement); });

TEST_F(RateUsTest, ANineteenthLevelOrAShortSessionAsksNothing) {
    h.ads();
    ASSERT_TRUE(h.WaitForCubeInHand());
    // Ends the run at 19, one short of the level that asks, and with no long play, so neither
    // reason applies.
    h.game().gameData.level = 18;
    LoseRunAndGoOn(h);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Requests(GameController::PL_INTER_LEVEL_END), 1);
    EXPECT_TRUE(h.WaitForCubeInHand());
}

// A rating is kept for good; only five stars lead to the store, fewer are thanked.
struct RatingCase {
    int stars;
    bool store;
};

void PrintTo(const RatingCase& c, std::ostream* os) {
    *os << c.stars << " stars";
}

class RateUsRating : public RateUsTest, public ::testing::WithParamInterface<RatingCase> {};

TEST_P(RateUsRating, TheRatingIsKeptAndOnlyFiveStarsOpenTheStore) {
    const RatingCase& c = GetParam();
    ASSERT_TRUE(h.WaitForCubeInHand());
    engine::Handle<LevelField> board = h.field();
    // Raises the event directly, which spares the test from building the cube that leads to it.
    Bus().showRateUsWindow.Invoke(RateUsController::PL_AFTER_CUBE_2048);
    ASSERT_TRUE(Shown());
    TapStar(c.stars);
    ASSERT_TRUE(h.TapButton(window().rateUsButton.Get()));

    EXPECT_FALSE(Shown());
    EXPECT_EQ(reports, (std::vector<std::pair<std::string, int>>{{"after_cube_2048", c.stars}}));
    EXPECT_EQ(opened, c.store ? std::vector<std::string>{RateUsController::STORE_URL}
                              : std::vector<std::string>{});
    EXPECT_FALSE(RateUsController::STORE_URL.empty());
    // The thanks and the store exclude each other: four stars show the toast and open nothing,
    // five open the page and show no toast.
    EXPECT_EQ(window().thanks->gameObject().activeSelf(), !c.store);
    EXPECT_TRUE(SaveController::instance->Load(SaveController::DATA_SAVE_FILE).rateUsWasMade);
    // 1000 lies far beyond the level 20 that asks in the run tests; the rating already given must
    // still win.
    EXPECT_FALSE(h.game().GetComponent<RateUsController>()->NeedToShowRateUsLevel(1000));
    // The prompt after a milestone leaves the level where it was.
    EXPECT_EQ(h.field(), board.Get());
    // The toast's whole life, fading in, holding and fading out, plus 0.1 s so the check falls
    // behind its end.
    h.StepSeconds(Toast::kFadeIn + Toast::kHold + Toast::kFadeOut + 0.1f);
    EXPECT_FALSE(window().thanks->gameObject().activeSelf());
    EXPECT_NE(h.CubeInHand(), nullptr);
}

// Four and five sit on either side of the border between thanks and store; one is the lowest
// rating.
const RatingCase kRatings[] = {{1, false}, {4, false}, {5, true}};

// Builds names such as 5Stars. The text printed for a case has a space in it, which a test name
// may not contain.
INSTANTIATE_TEST_SUITE_P(RateUs, RateUsRating, ::testing::ValuesIn(kRatings), [](const auto& info) {
    return std::to_string(info.param.stars) + "Stars";
});

TEST_F(RateUsTest, AStarChoosesItselfAndThoseBeforeItAndRatingNeedsOne) {
    ASSERT_TRUE(h.WaitForCubeInHand());
    Bus().showRateUsWindow.Invoke(RateUsController::PL_AFTER_CUBE_2048);
    RateUsButton& rate = *window().r;
    EXPECT_FALSE(rate.buttonEnabled);
    EXPECT_EQ(rate.buttonImage->color, rate.disabledColor);

    // Rate with no star: the hint, and the prompt stays.
    ASSERT_TRUE(h.TapButton(window().rateUsButton.Get()));
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(window().hint2->gameObject().activeSelf());
    EXPECT_TRUE(reports.empty());
    EXPECT_FALSE(h.game().gameData.rateUsWasMade);

    TapStar(3);
    EXPECT_EQ(StarsOn(), (std::vector<bool>{true, true, true, false, false}));
    EXPECT_TRUE(rate.buttonEnabled);
    EXPECT_EQ(rate.buttonImage->color, rate.enabledColor);
    // Choosing a lower star takes back the higher ones, so three stars become one.
    TapStar(1);
    EXPECT_EQ(StarsOn(), (std::vector<bool>{true, false, false, false, false}));
    TapStar(1);  // a tap on a star that is on keeps it on
    EXPECT_EQ(StarsOn(), (std::vector<bool>{true, false, false, false, false}));

    // Every showing starts over.
    ASSERT_TRUE(h.TapButton(window().closeButton.Get()));
    // Shown again after one star and a hint, so anything left over from the first showing would be
    // seen in these checks.
    Bus().showRateUsWindow.Invoke(RateUsController::PL_AFTER_CUBE_2048);
    EXPECT_EQ(StarsOn(), std::vector<bool>(5, false));
    EXPECT_FALSE(window().hint2->gameObject().activeSelf());
    EXPECT_FALSE(rate.buttonEnabled);
}

}  // namespace
}  // namespace game::testing
