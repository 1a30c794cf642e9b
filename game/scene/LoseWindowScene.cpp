/*
 * Builds the object tree of the lose window and hands its parts to the LoseWindow component, which
 * gets pointers to the texts, the timer, the badge and the buttons. A backdrop fills the canvas;
 * over it lies a content node with the result card in its upper part and the revive panel or
 * next-level button below. Positions are relative to the parent node, so moving the card or the
 * panel moves everything on it. The tree is switched off at the end, so the window starts hidden.
 */
#include "game/localisation/LocalizedItem.h"
#include "game/scene/UiBuilder.h"
#include "game/scene/UiScene.h"
#include "game/ui/FitInCanvas.h"
#include "game/ui/LoseWindow.h"
#include "game/ui/LoseWindowAdPanel.h"
#include "game/ui/RewardedAdButton.h"

namespace game {

using engine::Vector2;
using UiArt::Hex;
using UiArt::Icon;

namespace {

constexpr uint32_t kInk = 0x2A2350;
constexpr Vector2 kCard{860, 820};
constexpr Vector2 kWideButton{640, 170};

// Border, shadow, lip and gloss are common to the coloured plates; just the three colours differ.
// The style is returned by value, so a caller can adjust its own copy, as the new-best badge does.
UiArt::Style ButtonLook(uint32_t top, uint32_t bottom, uint32_t lip) {
    UiArt::Style s;
    s.top = Hex(top);
    s.bottom = Hex(bottom);
    s.outline = Hex(0xFFFFFF);
    s.outlineWidth = 8;
    s.shadowBlur = 18;
    s.shadowOffset = 14;
    s.lip = 12;
    s.lipColor = Hex(lip);
    s.gloss = 0.35f;
    return s;
}

// A wide button with its caption (and an icon before it, when given).
engine::Button& WideButton(UiBuilder& b, const std::string& name, engine::Transform& parent,
                           Vector2 position, const std::string& key, UiArt::Style look,
                           bool withPlayIcon, engine::Image** art) {
    engine::GameObject& go = b.Node(name, parent, UiBuilder::Centered(position, kWideButton));
    // A corner radius of half the height, 85 of 170, rounds the short ends into full half circles.
    engine::Image& plate =
        b.Art(go, UiArt::RoundedPanel(name, kWideButton, kWideButton.y * 0.5f, look), true);
    // Callers that need to change the plate later receive it here; passing null skips this.
    if (art) *art = &plate;
    const float textLeft = withPlayIcon ? 80.f : 0.f;
    if (withPlayIcon) {
        engine::GameObject& icon =
            b.Node(name + "Icon", go.transform(), UiBuilder::Centered({-210, 4}, {96, 96}));
        b.Art(icon, UiArt::IconPicture(Icon::Play, 96));
    }
    // The icon takes 80 units from the left of the caption only. Without it the box is 540 wide
    // around 0, from -270 to 270; with it the box is 460 wide around 40, from -190 to 270, so the
    // right edge stays put.
    engine::GameObject& text =
        b.Node(name + "Text", go.transform(),
               UiBuilder::Centered({textLeft * 0.5f, 6}, {540 - textLeft, 120}));
    b.LocalizedText(text, key, 28, 70);
    return b.MakeButton(go, plate);
}

}  // namespace

LoseWindow& BuildLoseWindow(UiBuilder& b, engine::GameObject& canvas) {
    engine::GameObject& go = b.Fill("LoseWindow", canvas.transform());
    auto& window = go.AddComponent<LoseWindow>();

    // The dimming backdrop takes every touch, so the board below stays still.
    auto& backdrop = go.AddComponent<engine::Image>();
    // The tint is set but its alpha is 0, so nothing is dimmed until the alpha is raised through
    // window.background.
    backdrop.color = {0.07f, 0.04f, 0.18f, 0};
    window.background = &backdrop;

    engine::GameObject& content =
        b.Node("LoseContent", go.transform(), UiBuilder::Centered({0, 60}, {1000, 1700}));
    // The design height is 50 more than the node's own 1700, which leaves a little space above and
    // below when the content is fitted.
    content.AddComponent<FitInCanvas>().designSize = {1000, 1750};

    // The card with the run's result and the countdown.
    engine::GameObject& card =
        b.Node("LoseCard", content.transform(), UiBuilder::Centered({0, 260}, kCard));
    UiArt::Style paper;
    paper.top = Hex(0xFFFFFF);
    paper.bottom = Hex(0xE9ECFF);
    paper.shadowBlur = 34;
    paper.shadowOffset = 18;
    paper.shadowAlpha = 0.45f;
    paper.outline = Hex(0xC9CEF2);
    paper.outlineWidth = 4;
    b.Art(card, UiArt::RoundedPanel("loseCard", kCard, 64, paper));

    // Half the card's height puts the ribbon's centre on the card's top edge, at 410, so 70 of its
    // 140 units stick out above the paper.
    engine::GameObject& ribbon =
        b.Node("LoseTitle", card.transform(), UiBuilder::Centered({0, kCard.y * 0.5f}, {620, 140}));
    b.Art(ribbon, UiArt::RoundedPanel("loseRibbon", {620, 140}, 70,
                                      ButtonLook(0xFF8A80, 0xE53959, 0xA3173A)));
    engine::GameObject& title =
        b.Node("LoseTitleText", ribbon.transform(), UiBuilder::Centered({0, 6}, {540, 110}));
    b.LocalizedText(title, "LOSE_WINDOW_TITLE", 30, 80);

    engine::GameObject& scoreGo =
        b.Node("LoseScore", card.transform(), UiBuilder::Centered({0, 210}, {760, 130}));
    auto& score = b.Text(scoreGo, 36, 96, Hex(kInk));
    score.outlineWidth = 0;
    score.shadowColor = Hex(0x8E88C9, 0.35f);
    window.scoreText = &score;

    engine::GameObject& bestGo =
        b.Node("LoseBest", card.transform(), UiBuilder::Centered({0, 100}, {700, 80}));
    auto& best = b.Text(bestGo, 24, 56, Hex(0x7A5CE0));
    best.outlineWidth = 0;
    best.shadowColor.a = 0;
    window.bestText = &best;

    engine::GameObject& badge =
        b.Node("LoseNewBest", card.transform(), UiBuilder::Centered({300, 300}, {300, 76}));
    // The shared look is proportioned for buttons 170 high. The badge is only 76 high, so its
    // border, lip and shadow are cut down, for example the lip from 12 to 5.
    UiArt::Style gold = ButtonLook(0xFFE27A, 0xFFA000, 0xC77700);
    gold.outlineWidth = 5;
    gold.lip = 5;
    gold.shadowBlur = 8;
    gold.shadowOffset = 5;
    b.Art(badge, UiArt::RoundedPanel("loseNewBest", {300, 76}, 38, gold));
    engine::GameObject& badgeText =
        b.Node("LoseNewBestText", badge.transform(), UiBuilder::Centered({0, 2}, {270, 60}));
    b.LocalizedText(badgeText, "NEW_HIGH_SCORE", 18, 40);
    window.newBestBadge = &badge;

    // The countdown: a dim ring, the time left as a radial fill over it, the seconds inside.
    engine::GameObject& timer =
        b.Node("LoseTimer", card.transform(), UiBuilder::Centered({0, -170}, {300, 300}));
    engine::Image& back = b.Art(timer, UiArt::TimerRing(300, 34));
    back.color = Hex(0xDADDF3);
    engine::GameObject& fillGo = b.Fill("LoseTimerFill", timer.transform());
    auto& fill = fillGo.AddComponent<engine::Image>();
    // The size and thickness have to equal those of the dim ring above, or the coloured arc would
    // not cover it exactly.
    const UiArt::Picture ring = UiArt::TimerRing(300, 34);
    fill.sprite = ring.texture;
    // The picture is larger than the ring by a margin on each side. The node stretches with its
    // parent, so sizeDelta is added to the parent's 300: a margin of 10 would give 320, which
    // keeps the two rings aligned.
    fillGo.GetComponent<engine::RectTransform>()->sizeDelta = {2 * ring.margin, 2 * ring.margin};
    fill.color = Hex(0xFF8A3D);
    fill.type = engine::ImageType::Filled;
    fill.fillOrigin = engine::FillOrigin::Top;
    fill.raycastTarget = false;
    // An image without a sprite draws as a plain rectangle, as the backdrop does, and would cover
    // the dim ring with a solid block.
    if (!fill.sprite) fill.color.a = 0;
    window.circleTimer = &fill;
    engine::GameObject& seconds =
        b.Node("LoseTimerText", timer.transform(), UiBuilder::Centered({0, 6}, {200, 160}));
    auto& secondsLabel = b.Text(seconds, 40, 130, Hex(0xFF7043));
    secondsLabel.outlineColor = Hex(0xFFFFFF);
    secondsLabel.outlineWidth = 6;
    secondsLabel.shadowColor = Hex(0xB23A12, 0.3f);
    window.timerText = &secondsLabel;

    // Below the card: the revive offer, or the next-level button.
    engine::GameObject& panelGo =
        b.Node("LoseAdPanel", content.transform(), UiBuilder::Centered({0, -370}, {760, 460}));
    auto& panel = panelGo.AddComponent<LoseWindowAdPanel>();
    engine::GameObject& hint =
        b.Node("LoseReviveHint", panelGo.transform(), UiBuilder::Centered({0, 150}, {740, 90}));
    b.LocalizedText(hint, "LOSE_WINDOW_REVIVE_HINT", 22, 48);
    engine::Image* reviveArt = nullptr;
    panel.reviveButton =
        &WideButton(b, "Revive", panelGo.transform(), {0, 10}, "LOSE_WINDOW_REVIVE",
                    ButtonLook(0x7BEA8F, 0x1FA544, 0x12702D), true, &reviveArt);
    auto& ad = panel.reviveButton->gameObject().AddComponent<RewardedAdButton>();
    // WideButton has filled in reviveArt by now. Only the plate is listed, so the icon and the
    // caption are not part of what is turned grey.
    ad._imagesToGrayscale = {reviveArt};

    engine::GameObject& skip =
        b.Node("Skip", panelGo.transform(), UiBuilder::Centered({0, -165}, {500, 110}));
    b.LocalizedText(skip, "NO_THANKS", 24, 58, {1, 1, 1, 0.95f});
    // This button has no plate; the label itself serves as its graphic. LocalizedText must run
    // first, because the label it puts on the object is dereferenced here.
    panel.skipButton = &b.MakeButton(skip, *skip.GetComponent<engine::RichLabel>());
    window.adPanel = &panel;

    // It sits almost where the revive button does, at -380 against -370 + 10 = -360. Its parent is
    // the content node, not the panel, so hiding the panel leaves it visible.
    window.nextLevelButton =
        &WideButton(b, "NextLevel", content.transform(), {0, -380}, "LOSE_WINDOW_NEXT_LEVEL",
                    ButtonLook(0x6FD0FF, 0x2F7DF0, 0x1B4FB0), false, nullptr);
    window.timeToDecision = 5;
    go.SetActive(false);
    return window;
}

}  // namespace game
