/*
 * Builds the lose window in code: a backdrop, a card with the scores, badge and countdown, and
 * below it the revive offer and the next-level button. Each helper creates its nodes and stores
 * the resulting component in a handle of LoseWindow, which is how the window's logic finds what it
 * has to change. The finished window is returned inactive. Its game and windows pointers are not
 * set here, and while game is null it raises no events.
 */
#include "game/localisation/LocalizedItem.h"
#include "game/ui/LoseWindow.h"
#include "game/ui/LoseWindowAdPanel.h"
#include "game/ui/RewardedAdButton.h"
#include "game/ui/UiBuilder.h"
#include "game/ui/UiParts.h"
#include "game/ui/WindowLayouts.h"

namespace game {

using engine::Vector2;
using UiArt::Hex;
using UiArt::Icon;
using UiParts::kInk;
using UiParts::WideButton;

namespace {

// Shared by the card and its title ribbon so that the two stay matched. The helpers place their
// nodes from the card's centre, so its top edge is at y = 410 and its right edge at x = 430.
constexpr Vector2 kCard{860, 820};

// The run's score and the best one, on the card.
void AddScores(UiBuilder& b, engine::GameObject& card, LoseWindow& window) {
    engine::GameObject& scoreGo =
        b.Node("LoseScore", card.transform(), UiBuilder::Centered({0, 210}, {760, 130}));
    auto& score = b.Text(scoreGo, 36, 96, Hex(kInk));
    score.outlineWidth = 0;
    score.shadowColor = Hex(0x8E88C9, 0.35f);
    window.scoreText = &score;

    // The score line spans y 145 to 275 and this one 60 to 140, which leaves 5 units between them.
    engine::GameObject& bestGo =
        b.Node("LoseBest", card.transform(), UiBuilder::Centered({0, 100}, {700, 80}));
    auto& best = b.Text(bestGo, 24, 56, Hex(0x7A5CE0));
    best.outlineWidth = 0;
    best.shadowColor.a = 0;
    window.bestText = &best;
}

void AddNewBestBadge(UiBuilder& b, engine::GameObject& card, LoseWindow& window) {
    // Reaches past the card on purpose of its numbers: centre 300 plus half the width of 300 is
    // 450, 20 units beyond the edge at 430.
    engine::GameObject& badge =
        b.Node("LoseNewBest", card.transform(), UiBuilder::Centered({300, 300}, {300, 76}));
    UiArt::Style gold = UiParts::WindowButtonStyle(0xFFE27A, 0xFFA000, 0xC77700);
    gold.outlineWidth = 5;
    gold.lip = 5;
    gold.shadowBlur = 8;
    gold.shadowOffset = 5;
    b.Art(badge, UiArt::RoundedPanel("loseNewBest", {300, 76}, 38, gold));
    engine::GameObject& badgeText =
        b.Node("LoseNewBestText", badge.transform(), UiBuilder::Centered({0, 2}, {270, 60}));
    b.LocalizedText(badgeText, "NEW_HIGH_SCORE", 18, 40);
    // OnShow switches the badge on or off with gotHighScore, so its state after building does not
    // matter.
    window.newBestBadge = &badge;
}

// The countdown: a dim ring, the time left as a radial fill over it, the seconds inside.
void AddCountdown(UiBuilder& b, engine::GameObject& card, LoseWindow& window) {
    // Spans y -320 to -20, which keeps it under the best score and above the card's lower edge at
    // -410.
    engine::GameObject& timer =
        b.Node("LoseTimer", card.transform(), UiBuilder::Centered({0, -170}, {300, 300}));
    engine::Image& back = b.Art(timer, UiArt::TimerRing(300, 34));
    back.color = Hex(0xDADDF3);
    engine::GameObject& fillGo = b.Fill("LoseTimerFill", timer.transform());
    auto& fill = fillGo.AddComponent<engine::Image>();
    // Made with the same arguments as the dim ring, so that the fill lies exactly over it.
    const UiArt::Picture ring = UiArt::TimerRing(300, 34);
    fill.sprite = ring.texture;
    // The node is stretched over its parent, so twice the margin adds one margin on each side: a
    // margin of 10 would turn 300 into 320. This makes room for the border the picture carries
    // around the ring.
    fillGo.GetComponent<engine::RectTransform>()->sizeDelta = {2 * ring.margin, 2 * ring.margin};
    fill.color = Hex(0xFF8A3D);
    fill.type = engine::ImageType::Filled;
    fill.fillOrigin = engine::FillOrigin::Top;
    fill.raycastTarget = false;
    // An image without a sprite would draw as a plain block over the dial, so it is made
    // transparent.
    if (!fill.sprite) fill.color.a = 0;
    window.circleTimer = &fill;
    engine::GameObject& seconds =
        b.Node("LoseTimerText", timer.transform(), UiBuilder::Centered({0, 6}, {200, 160}));
    auto& secondsLabel = b.Text(seconds, 40, 130, Hex(0xFF7043));
    secondsLabel.outlineColor = Hex(0xFFFFFF);
    secondsLabel.outlineWidth = 6;
    secondsLabel.shadowColor = Hex(0xB23A12, 0.3f);
    window.timerText = &secondsLabel;
}

// Below the card: the revive offer and the way to pass it up.
void AddRevivePanel(UiBuilder& b, engine::GameObject& content, LoseWindow& window) {
    engine::GameObject& panelGo =
        b.Node("LoseAdPanel", content.transform(), UiBuilder::Centered({0, -370}, {760, 460}));
    auto& panel = panelGo.AddComponent<LoseWindowAdPanel>();
    engine::GameObject& hint =
        b.Node("LoseReviveHint", panelGo.transform(), UiBuilder::Centered({0, 150}, {740, 90}));
    b.LocalizedText(hint, "LOSE_WINDOW_REVIVE_HINT", 22, 48);
    engine::Image* reviveArt = nullptr;
    panel.reviveButton =
        &WideButton(b, "Revive", panelGo.transform(), {0, 10}, "LOSE_WINDOW_REVIVE",
                    UiParts::WindowButtonStyle(0x7BEA8F, 0x1FA544, 0x12702D), true, &reviveArt);
    // The picture that WideButton handed back through reviveArt goes to this component as the one
    // to turn grey.
    auto& ad = panel.reviveButton->gameObject().AddComponent<RewardedAdButton>();
    ad._imagesToGrayscale = {reviveArt};

    engine::GameObject& skip =
        b.Node("Skip", panelGo.transform(), UiBuilder::Centered({0, -165}, {500, 110}));
    b.LocalizedText(skip, "NO_THANKS", 24, 58, {1, 1, 1, 0.95f});
    // The button is built on the label itself, so LocalizedText has to run first.
    panel.skipButton = &b.MakeButton(skip, *skip.GetComponent<engine::RichLabel>());
    window.adPanel = &panel;
}

}  // namespace

LoseWindow& BuildLoseWindow(UiBuilder& b, engine::GameObject& canvas) {
    engine::GameObject& go = b.Fill("LoseWindow", canvas.transform());
    auto& window = go.AddComponent<LoseWindow>();

    // Starts at alpha 0 because OnShow fades it up to kBackdropAlpha.
    window.background = &UiParts::Backdrop(go, {0.07f, 0.04f, 0.18f, 0});
    engine::GameObject& content = UiParts::Content(b, go, {0, 60}, {1000, 1750});

    // The card with the run's result and the countdown.
    engine::GameObject& card = UiParts::Card(b, "LoseCard", content.transform(), {0, 260}, kCard);
    UiParts::TitleRibbon(b, card, kCard, "LOSE_WINDOW_TITLE",
                         UiParts::WindowButtonStyle(0xFF8A80, 0xE53959, 0xA3173A));
    AddScores(b, card, window);
    AddNewBestBadge(b, card, window);
    AddCountdown(b, card, window);

    // Below the card: the revive offer, or the next-level button.
    AddRevivePanel(b, content, window);
    // Centred at y -380, close to the revive button at -370 + 10 = -360. They can share the place
    // because LoseWindow hides the offer whenever it brings this button in.
    window.nextLevelButton =
        &WideButton(b, "NextLevel", content.transform(), {0, -380}, "LOSE_WINDOW_NEXT_LEVEL",
                    UiParts::WindowButtonStyle(0x6FD0FF, 0x2F7DF0, 0x1B4FB0), false, nullptr);
    window.timeToDecision = 5;
    // OnShow does not activate the object, so whoever shows the window has to do that.
    go.SetActive(false);
    return window;
}

}  // namespace game
