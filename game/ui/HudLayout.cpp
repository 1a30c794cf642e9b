/*
 * Builds the in-game HUD in code and wires its parts together. BuildHud makes the root and its
 * controller, then adds the top buttons, the level bar, the score block, the two boosters and the
 * aiming hint. The helpers each build one block and return its component, and BuildHud stores
 * those the controller drives. Positions are offsets from an anchor in the parent, so the blocks
 * hold to their edge or corner whatever the screen's size.
 */
#include "game/localisation/LocalizedItem.h"
#include "game/ui/BestScorePanel.h"
#include "game/ui/HintHandMotion.h"
#include "game/ui/HintPanel.h"
#include "game/ui/IngameUiController.h"
#include "game/ui/ItemPanel.h"
#include "game/ui/LevelPanel.h"
#include "game/ui/RewardedAdButton.h"
#include "game/ui/ScorePanel.h"
#include "game/ui/UiBuilder.h"
#include "game/ui/UiParts.h"
#include "game/ui/WindowLayouts.h"

namespace game {

using engine::Vector2;
using UiArt::Hex;
using UiArt::Icon;
using UiParts::RoundButton;

namespace {

// Safe bands: the HUD keeps this far from the screen's edges (notches, rounded corners).
constexpr float kEdge = 36;
// Anchors are fractions of the parent with y growing upwards, so an offset down from the top is
// negative.
constexpr Vector2 kTopLeft{0, 1}, kTopRight{1, 1}, kTop{0.5f, 1};
constexpr Vector2 kBottomLeft{0, 0}, kBottomRight{1, 0}, kBottom{0.5f, 0};

// Builds one booster: the use button with its icon, the count bubble and the add button. Both
// boosters share this code, and the corner alone decides which way the layout is mirrored.
ItemPanel& BoosterPanel(UiBuilder& b, const std::string& name, engine::Transform& parent,
                        Vector2 corner, Icon icon) {
    // Points from the screen's edge inwards: 1 in a left corner, -1 in a right one. With kEdge 36
    // the left panel sits at x 36 and the right one at -36, both 46 up from the bottom.
    const float side = corner.x < 0.5f ? 1.f : -1.f;
    engine::GameObject& go =
        b.Node(name, parent, UiBuilder::At(corner, {side * kEdge, kEdge + 10}, {190, 190}));
    auto& panel = go.AddComponent<ItemPanel>();
    panel.game = b.game;

    UiArt::Style plate = UiParts::HudButtonStyle(0xFFFFFF, 0xD9DEF2, 0x9AA3C7);
    engine::GameObject& use =
        b.Node(name + "Use", go.transform(), UiBuilder::Centered({}, {190, 190}));
    engine::Image& disc = b.Art(use, UiArt::Disc("booster", 190, plate), true);
    engine::GameObject& mark =
        b.Node(name + "Icon", use.transform(), UiBuilder::Centered({0, 2}, {128, 128}));
    b.Art(mark, UiArt::IconPicture(icon, 128));
    panel.useButton = &b.MakeButton(use, disc);

    // The count in a dark bubble at the lower inner corner.
    UiArt::Style bubble;
    bubble.top = Hex(0x3B3270);
    bubble.bottom = Hex(0x231C4F);
    bubble.outline = Hex(0xFFFFFF);
    bubble.outlineWidth = 5;
    bubble.shadowBlur = 6;
    bubble.shadowOffset = 4;
    // The bubble is 96 wide and centred 62 inwards, so it reaches 62 + 48 = 110, which is 15 past
    // the plate's half width of 95. The overhang is on the inner side, and the safe band at the
    // screen's edge stays free.
    engine::GameObject& count =
        b.Node(name + "Count", go.transform(), UiBuilder::Centered({side * 62, -66}, {96, 64}));
    b.Art(count, UiArt::RoundedPanel("countBubble", {96, 64}, 32, bubble));
    engine::GameObject& countText =
        b.Node(name + "CountText", count.transform(), UiBuilder::Centered({0, 2}, {84, 54}));
    auto& counter = b.Text(countText, 20, 44);
    counter.outlineWidth = 0;
    counter.shadowColor.a = 0;
    counter.text = "0";
    panel.counter = &counter;

    // The add button at the upper inner corner: more boosters for an advertisement.
    engine::GameObject& add =
        b.Node(name + "Add", go.transform(), UiBuilder::Centered({side * 70, 70}, {76, 76}));
    UiArt::Style green = UiParts::HudButtonStyle(0x7BEA8F, 0x22A845, 0x137A30);
    green.outlineWidth = 5;
    green.lip = 5;
    green.shadowBlur = 6;
    green.shadowOffset = 4;
    engine::Image& addDisc = b.Art(add, UiArt::Disc("addDisc", 76, green), true);
    engine::GameObject& plus =
        b.Node(name + "Plus", add.transform(), UiBuilder::Centered({}, {48, 48}));
    engine::Image& plusImage = b.Art(plus, UiArt::IconPicture(Icon::Plus, 48));
    panel.addButton = &b.MakeButton(add, addDisc);
    auto& ad = add.AddComponent<RewardedAdButton>();
    // Both pictures are listed, since the plus is an image of its own on top of the disc and would
    // otherwise keep its colours when the disc turns grey.
    ad._imagesToGrayscale = {&addDisc, &plusImage};
    ad.bus = b.bus();
    return panel;
}

// Builds the track, the masked fill and the two level discs. The discs are 104 wide and centred at
// 250 either side, so their inner edges lie at 198, while the 440 wide track ends at 220: each
// disc overlaps the track by 22. Moving one without resizing the other would open a gap or cover
// more of the bar.
LevelPanel& LevelBar(UiBuilder& b, engine::Transform& parent) {
    engine::GameObject& go =
        b.Node("LevelPanel", parent, {kTop, kTop, {0, -kEdge - 22}, {600, 110}});
    auto& panel = go.AddComponent<LevelPanel>();
    panel.game = b.game;

    UiArt::Style track;
    track.top = Hex(0x1B1340, 0.45f);
    track.bottom = Hex(0x1B1340, 0.55f);
    track.outline = Hex(0xFFFFFF);
    track.outlineWidth = 5;
    track.shadowBlur = 10;
    track.shadowOffset = 6;
    engine::GameObject& bar =
        b.Node("LevelTrack", go.transform(), UiBuilder::Centered({}, {440, 50}));
    b.Art(bar, UiArt::RoundedPanel("levelTrack", {440, 50}, 25, track));

    // The fill runs between anchors inside a mask, so a score past the target stays inside;
    // its picture has no ends, as it is stretched to any width.
    constexpr Vector2 kFill{404, 30};
    // The mask is smaller than the track, 404 by 30 in 440 by 50, which leaves a rim of 18 at each
    // end and 10 above and below.
    engine::GameObject& mask =
        b.Node("LevelFillMask", bar.transform(), UiBuilder::Centered({}, kFill));
    mask.AddComponent<engine::RectMask>();
    engine::GameObject& fill = b.scene.CreateObject("LevelFill", &mask.transform());
    auto& rt = fill.AddComponent<engine::RectTransform>();
    // The anchors span the whole mask and sizeDelta takes its full width off again: 404 - 404 = 0,
    // so the bar starts empty. The pivot at the left edge keeps that edge in place as the width
    // grows. The -kFill.x here must match the mask's width.
    rt.SetAnchors({0, 0}, {1, 1});
    rt.pivot = {0, 0.5f};
    rt.sizeDelta = {-kFill.x, 0};
    UiArt::Style gold;
    gold.top = Hex(0xFFE27A);
    gold.bottom = Hex(0xFFA000);
    gold.gloss = 0.4f;
    auto& fillImage = fill.AddComponent<engine::Image>();
    // Only 8 wide, as the picture is the same all along its length and can be stretched sideways;
    // its height is that of the fill.
    const UiArt::Picture goldPicture = UiArt::Band("levelFill", {8, kFill.y}, gold);
    fillImage.sprite = goldPicture.texture;
    fillImage.raycastTarget = false;
    panel.progressImage = &fillImage;

    // Makes one numbered disc at x from the bar's centre and returns its label, which the panel
    // keeps for the start or the end level.
    auto levelDisc = [&](const std::string& name, float x, uint32_t top, uint32_t bottom) {
        UiArt::Style s = UiParts::HudButtonStyle(top, bottom, 0);
        s.lip = 0;
        engine::GameObject& disc =
            b.Node(name, go.transform(), UiBuilder::Centered({x, 0}, {104, 104}));
        b.Art(disc, UiArt::Disc(name, 104, s));
        engine::GameObject& text =
            b.Node(name + "Text", disc.transform(), UiBuilder::Centered({0, 2}, {84, 70}));
        auto& label = text.AddComponent<OutlinedLabel>();
        // Longer level numbers shrink to stay within 84 by 70, from size 52 down to 20 at the
        // least.
        label.resizeTextForBestFit = true;
        label.resizeTextMinSize = 20;
        label.resizeTextMaxSize = 52;
        label.alignment = engine::TextAnchor::MiddleCenter;
        label.raycastTarget = false;
        label.outlineWidth = 4;
        label.text = "1";
        return &label;
    };
    panel.startLevel = levelDisc("LevelStart", -250, 0x9C7BFF, 0x5B36D6);
    panel.endLevel = levelDisc("LevelEnd", 250, 0xC3CCE0, 0x7D89A8);
    return panel;
}

// The badge that shows under the score while a run beats the best.
IngameHighscorePanel& NewBestBadge(UiBuilder& b, engine::Transform& scorePanel) {
    // The badge hangs from the top of the 300 high score panel: it starts 250 down and ends at
    // 326, so it sticks out 26 below the panel.
    engine::GameObject& badge = b.Node("NewBest", scorePanel, {kTop, kTop, {0, -250}, {340, 76}});
    UiArt::Style ribbon = UiParts::HudButtonStyle(0xFFE27A, 0xFFA000, 0xC77700);
    ribbon.outlineWidth = 5;
    ribbon.lip = 5;
    b.Art(badge, UiArt::RoundedPanel("newBest", {340, 76}, 38, ribbon));
    engine::GameObject& badgeText =
        b.Node("NewBestText", badge.transform(), UiBuilder::Centered({0, 2}, {300, 60}));
    b.LocalizedText(badgeText, "NEW_HIGH_SCORE", 20, 42);
    auto& panel = badge.AddComponent<IngameHighscorePanel>();
    // Hidden until IngameUiController::OnNewHighScore activates it.
    badge.SetActive(false);
    return panel;
}

// The aiming hint: a hand sliding under the cube in hand, the words above the lose line.
HintPanel& AimingHint(UiBuilder& b, engine::Transform& root) {
    // The hint must fill the canvas: HintHandMotion works out the hand's place from the bottom
    // centre of a parent of that size.
    engine::GameObject& hint = b.Fill("Hint", root);
    auto& hintPanel = hint.AddComponent<HintPanel>();
    // Anchored at 43% of the height, so the words move with the screen's proportions and not with
    // a fixed distance.
    engine::GameObject& hintText =
        b.Node("HintText", hint.transform(), {{0.5f, 0.43f}, {0.5f, 0.5f}, {}, {860, 120}});
    b.LocalizedText(hintText, "HINT_AIM", 28, 60);
    // Keep the bottom centre anchor, as RestPosition counts from it. The height of 250 is where
    // the hand stays when the firing point can't be worked out.
    engine::GameObject& hand =
        b.Node("Hand", hint.transform(), {kBottom, {0.5f, 0.5f}, {0, 250}, {170, 170}});
    hintPanel.handImage = &b.Art(hand, UiArt::IconPicture(Icon::Hand, 170));
    hand.AddComponent<HintHandMotion>().game = b.game;
    return hintPanel;
}

}  // namespace

// Builds the whole HUD under the canvas and returns its controller. The builder's game and windows
// are copied into the components here, so they have to be set before the call; setting them on the
// builder later would not reach the HUD.
IngameUiController& BuildHud(UiBuilder& b, engine::GameObject& canvas) {
    engine::GameObject& hud = b.Fill("IngameUi", canvas.transform());
    auto& ui = hud.AddComponent<IngameUiController>();
    ui.game = b.game;
    ui.windows = b.windows;
    engine::Transform& root = hud.transform();

    // The top band: settings on the left, leaderboard and shop on the right, the level bar,
    // the best score and the score in the middle.
    ui.settingsButton =
        &RoundButton(b, "Settings", root, UiBuilder::At(kTopLeft, {kEdge, -kEdge}, {136, 136}),
                     Icon::Settings, UiParts::HudButtonStyle(0xA98BFF, 0x6A43E0, 0x4527A0));
    ui.leaderBoardButton =
        &RoundButton(b, "Leaderboard", root, UiBuilder::At(kTopRight, {-kEdge, -kEdge}, {136, 136}),
                     Icon::Leaderboard, UiParts::HudButtonStyle(0x5EE6D6, 0x14A99A, 0x0B7065));
    // One button lower than the leaderboard: 166 is the button's 136 plus a gap of 30.
    ui.shopButton =
        &RoundButton(b, "Shop", root, UiBuilder::At(kTopRight, {-kEdge, -kEdge - 166}, {136, 136}),
                     Icon::Shop, UiParts::HudButtonStyle(0xFFC35C, 0xFF8A1F, 0xC25A00));
    // The returned panel isn't kept, as the controller has no field for it; LevelBar has already
    // given it the game.
    LevelBar(b, root);

    // The level bar starts 58 down and is 110 high, so it ends at 168, and this block begins right
    // under it at 170.
    engine::GameObject& scoreGo = b.Node("ScorePanel", root, {kTop, kTop, {0, -170}, {700, 300}});
    auto& score = scoreGo.AddComponent<ScorePanel>();
    score.game = b.game;
    engine::GameObject& bestGo =
        b.Node("BestScore", scoreGo.transform(), {kTop, kTop, {}, {640, 64}});
    auto& bestLabel = b.Text(bestGo, 24, 50, Hex(0xFFE27A));
    // Sits on the same object as the ScorePanel and gets a pointer to it.
    auto& best = scoreGo.AddComponent<BestScorePanel>();
    best.scoreText = &bestLabel;
    best.scorePanel = &score;
    best.game = b.game;

    // The score and its glow share a point under the best line: the glow is placed at the
    // score's position when a new best comes.
    engine::GameObject& scoreAnchor =
        b.Node("ScoreAnchor", scoreGo.transform(), {kTop, kTop, {0, -140}, {0, 0}});
    engine::GameObject& glowGo =
        b.Node("ScoreGlow", scoreAnchor.transform(), UiBuilder::Centered({}, {560, 300}));
    auto& glow = glowGo.AddComponent<engine::Image>();
    glow.sprite = UiArt::Glow(300).texture;
    glow.raycastTarget = false;
    // An image without a picture would show as a plain block, so it is made fully transparent and
    // stays unseen even when activated.
    if (!glow.sprite) glow.color.a = 0;
    glowGo.SetActive(false);
    score.glowSprite = &glow;
    // Centred 140 down and 170 high, the score takes the band from 55 to 225 and so stays clear of
    // the badge that starts at 250.
    engine::GameObject& scoreText =
        b.Node("Score", scoreAnchor.transform(), UiBuilder::Centered({}, {680, 170}));
    auto& scoreLabel = b.Text(scoreText, 60, 150);
    scoreLabel.outlineWidth = 9;
    scoreLabel.shadowOffset = {0, -11};
    scoreLabel.text = "0";
    score.scoreText = &scoreLabel;

    // The new-best badge under the score.
    ui.highscorePanel = &NewBestBadge(b, scoreGo.transform());

    // The bottom band: the boosters in the corners, below the firing line.
    ui.bombsPanel = &BoosterPanel(b, "Bombs", root, kBottomLeft, Icon::Bomb);
    ui.heartsPanel = &BoosterPanel(b, "Hearts", root, kBottomRight, Icon::Heart);

    ui.hintPanel = &AimingHint(b, root);
    return ui;
}

}  // namespace game
