// The bot answers the reward windows through their buttons, by its seed.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/twofold/Autoplay.h"
#include "game/gameplay/GameController.h"
#include "game/progress/CollapseCubeController.h"
#include "game/progress/ItemController.h"
#include "game/ui/UiController.h"
#include "game/ui/Window.h"
#include "tests/support/GameHarness.h"

namespace {

using game::GameHarness;

// What one seed's bot did with one window: the advertisement placements asked for, in order, the
// net change in boosters, and whether the window was gone at the end.
struct Answer {
    std::vector<std::string> placements;
    int boostersGiven = 0;
    bool closed = false;
};

// Bombs and hearts are summed, so a reward counts as one whichever of the two it was.
int Boosters() {
    const game::ItemController& items = *game::ItemController::instance;
    return items.bombs.count() + items.hearts.count();
}

// The bot plays no shots here; it only answers the window that `open` brings up. An
// advertisement it asks for is left early once, so that a watcher has to skip after all.
Answer AnswerWindow(uint32_t seed, const std::function<void(GameHarness&)>& open,
                    engine::Handle<game::Window> game::UiController::*slot) {
    GameHarness h(seed);
    game::FakeAds& ads = h.ads();
    ads.SetRewardedReady(true);
    EXPECT_TRUE(h.WaitForCubeInHand());
    auto& bot =
        h.scene().CreateObject("Bot").AddComponent<app::Autoplay>(engine::Vector2{1080, 1920});
    bot.SetShotLimit(0);
    // Read before `open` runs, so the difference returned at the end covers all that the window
    // led to.
    const int before = Boosters();
    open(h);
    // The slot is read after `open`, which must have brought the window up by then. The pointer is
    // used again once the window has closed, so closing has to deactivate the object and not
    // destroy it.
    game::Window* w = (game::UiController::instance->*slot).Get();
    EXPECT_TRUE(w && w->gameObject().activeSelf());
    bool leftEarly = false;
    h.StepUntil(
        [&] {
            // Only the first advertisement is ended from here, with false for not watched to the
            // end; `leftEarly` keeps later ones untouched.
            if (ads.showing && !leftEarly) {
                leftEarly = true;
                ads.FinishRewarded(false);
            }
            return !w->gameObject().activeSelf();
        },
        60 * 8);
    return {ads.placements, Boosters() - before, !w->gameObject().activeSelf()};
}

TEST(AutoplayWindows, TheMilestoneWindowIsWatchedOrSkippedBySeedAndAlwaysClosed) {
    // Holds whole placement lists, so seeds that answer alike fall together and six runs should
    // leave two entries.
    std::set<std::vector<std::string>> seen;
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        const Answer a = AnswerWindow(
            seed,
            [](GameHarness& h) {
                h.game().events.cubeCollapsed.Invoke(512);
                // The window comes up only after the delay; the extra 0.1 s puts it on screen
                // before AnswerWindow looks into the slot.
                h.StepSeconds(game::CollapseCubeController::kShowDelay + 0.1f);
            },
            &game::UiController::cubeCollapsedWindow);
        EXPECT_TRUE(a.closed);
        // One booster is due on both paths, whether the bot skipped at once or had its
        // advertisement cut off first.
        EXPECT_EQ(a.boostersGiven, 1) << "a left-early advertisement pays nothing: skipped";
        EXPECT_EQ(a.placements.back(), "new_cube");
        seen.insert(a.placements);
    }
    // Compared as a whole: a missing path fails, and so does a third order of placements.
    const std::set<std::vector<std::string>> both = {{"new_cube"},
                                                     {"get_item_new_cube", "new_cube"}};
    EXPECT_EQ(seen, both) << "some seeds watch first, some skip at once";
}

TEST(AutoplayWindows, TheGetItemAndBigWindowsAreAnswered) {
    for (uint32_t seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(seed);
        const Answer item = AnswerWindow(
            seed, [](GameHarness&) { game::ItemController::instance->bombs.purchase.Invoke(); },
            &game::UiController::getItemWindow);
        EXPECT_TRUE(item.closed);
        // An advertisement cut off early must not pay here either, and closing this window gives
        // no booster as a consolation.
        EXPECT_EQ(item.boostersGiven, 0);

        const Answer big = AnswerWindow(
            seed,
            [](GameHarness& h) {
                // 4096 brings up the big window, where 512 in the test above brings up the
                // ordinary one.
                h.game().events.cubeCollapsed.Invoke(4096);
                h.StepSeconds(game::CollapseCubeController::kShowDelay + 0.1f);
            },
            &game::UiController::bigCubeCollapsedWindow);
        EXPECT_TRUE(big.closed);
        EXPECT_EQ(big.placements, std::vector<std::string>{"new_cube"});
    }
}

}  // namespace
