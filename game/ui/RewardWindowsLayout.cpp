/*
 * Builds the three reward windows: the new cube with a booster offer, the big cube with its final
 * win panel, and the offer of a single item. Small helpers make the shared pieces and hand back
 * pointers to the widgets a window must change later; the builders store these in the window
 * component. Creation order matters, as backdrop, confetti and content are siblings stacked in the
 * order they are made. The builders return with the window's object inactive, so nothing shows
 * until a window is opened.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "game/content/GameContent.h"
#include "game/localisation/LocalizedItem.h"
#include "game/presentation/EffectLooks.h"
#include "game/ui/BigCubeCollapsedWindow.h"
#include "game/ui/CubeCollapsedWindow.h"
#include "game/ui/GetItemWindow.h"
#include "game/ui/RewardedAdButton.h"
#include "game/ui/UiBuilder.h"
#include "game/ui/UiConfetti.h"
#include "game/ui/UiParts.h"
#include "game/ui/WindowLayouts.h"

namespace game {

using engine::Vector2;
using UiArt::Hex;
using UiArt::Icon;
using UiParts::kInk;

namespace {

// Fully clear. The big cube window uses it as it is, while the other two keep the tint and put in
// their own opacity.
constexpr engine::Color kBackdrop{0.07f, 0.04f, 0.18f, 0};
constexpr Vector2 kDesign{1000, 1750};
constexpr int kConfettiPieces = 140;

UiArt::Style GreenButton() {
    return UiParts::WindowButtonStyle(0x7BEA8F, 0x1FA544, 0x12702D);
}
UiArt::Style BlueButton() {
    return UiParts::WindowButtonStyle(0x6FD0FF, 0x2F7DF0, 0x1B4FB0);
}
UiArt::Style GoldRibbon() {
    return UiParts::WindowButtonStyle(0xFFD66B, 0xFF9F1C, 0xC26A00);
}
UiArt::Style PurpleRibbon() {
    return UiParts::WindowButtonStyle(0xB79CFF, 0x7B4DFF, 0x4B23B8);
}

// Index of a number's look: 2 is 0, 262144 is 17.
std::size_t LookIndex(int number) {
    // Counts the halvings needed to reach 2: 16 goes 8, 4, 2 and gives 3. Numbers of 2 or less,
    // zero and negatives included, give 0.
    std::size_t i = 0;
    while (number > 2) {
        number >>= 1;
        ++i;
    }
    return i;
}

// The looks of the numbers from `first` to `last`, as the windows' colours by step.
void StepColors(const GameContent& content, int first, int last, std::vector<engine::Color>& faces,
                std::vector<engine::Color>& numbers) {
    // Doubles from one number to the next, so 64 to 1024 adds five entries. The n > 0 test stops a
    // start of zero, which doubling would never move.
    for (int n = first; n <= last && n > 0; n *= 2) {
        const std::size_t i = LookIndex(n);
        // With fewer looks than numbers the lists simply end early. Both get their entry in the
        // same pass, so they stay equally long and one step fits both.
        if (i >= content.looks.size()) break;
        faces.push_back(content.looks[i].color);
        numbers.push_back(content.looks[i].textColor);
    }
}

// The new cube: a rounded face with its side below, white so that its colour tints it, a glow
// behind, and the number on the face.
struct CubeParts {
    // Borrowed pointers into the scene, whose objects own the components. Face and glow are
    // separate images so that they can be tinted while keeping their own alpha.
    engine::Image* face = nullptr;
    engine::Image* glow = nullptr;
    OutlinedRichLabel* number = nullptr;
};
CubeParts MilestoneCube(UiBuilder& b, engine::Transform& parent, Vector2 position, float side) {
    // Made before the cube under the same parent, so that it is drawn behind. It is 1.7 times as
    // wide and shows as a halo: 578 units for a cube of 340.
    engine::GameObject& glowGo =
        b.Node("CubeGlow", parent, UiBuilder::Centered(position, {side * 1.7f, side * 1.7f}));
    auto& glow = glowGo.AddComponent<engine::Image>();
    glow.sprite = UiArt::Glow(side * 1.7f).texture;
    glow.raycastTarget = false;
    // Without a glow picture the image is made invisible, as it would otherwise have only a bare
    // rectangle to show.
    glow.color.a = glow.sprite ? 0.8f : 0;

    engine::GameObject& cube = b.Node("Cube", parent, UiBuilder::Centered(position, {side, side}));
    UiArt::Style white;
    // Only white and greys are used, because a tint multiplies the picture: white takes the cube's
    // full colour and the grey lip becomes a darker shade of it.
    white.top = Hex(0xFFFFFF);
    white.bottom = Hex(0xD9D9D9);
    white.lip = side * 0.07f;
    white.lipColor = Hex(0x8C8C8C);
    white.shadowBlur = side * 0.06f;
    white.shadowOffset = side * 0.06f;
    white.shadowAlpha = 0.4f;
    white.gloss = 0.3f;
    CubeParts parts;
    parts.glow = &glow;
    // The side is part of the key, as the cubes of 340 and 400 need pictures of different sizes
    // under different names.
    parts.face =
        &b.Art(cube, UiArt::RoundedPanel("milestoneCube" + std::to_string(static_cast<int>(side)),
                                         {side, side}, side * 0.16f, white));
    engine::GameObject& numberGo = b.Node("CubeNumber", cube.transform(),
                                          UiBuilder::Centered({0, 4}, {side * 0.86f, side * 0.6f}));
    parts.number = &b.Text(numberGo, 30, side * 0.42f);
    // Keeps a long number such as 262144 on one line; wrapping would split its digits over two.
    parts.number->enableWordWrapping = false;
    // The outline follows the cube's size, about 4.1 for 340 and 4.8 for 400. The floor of 3
    // matters only for sides below 250.
    parts.number->outlineWidth = std::max(3.f, side * 0.012f);
    parts.number->outlineColor = {0, 0, 0, 0.25f};
    parts.number->shadowColor = {0, 0, 0, 0.2f};
    // A negative y moves the shadow down, since Outlined subtracts the offset from the screen
    // position: a side of 400 puts it 6 units lower.
    parts.number->shadowOffset = {0, -side * 0.015f};
    return parts;
}

// The booster on offer: its icon on a disc with the count in a bubble.
struct OfferParts {
    // Both are handed to the window, which needs them to show another booster or another count.
    engine::Image* icon = nullptr;
    OutlinedRichLabel* count = nullptr;
};
OfferParts BoosterOffer(UiBuilder& b, engine::Transform& parent, Vector2 position, float side) {
    engine::GameObject& go = b.Node("Offer", parent, UiBuilder::Centered(position, {side, side}));
    UiArt::Style plate = UiParts::HudButtonStyle(0xFFFFFF, 0xD9DEF2, 0x9AA3C7);
    plate.lip = 0;
    plate.outline = Hex(0xC9CEF2);
    plate.outlineWidth = 5;
    // Keyed by size like the cube's face, because the two windows use discs of 220 and 250.
    b.Art(go, UiArt::Disc("offer" + std::to_string(static_cast<int>(side)), side, plate));
    engine::GameObject& iconGo = b.Node("OfferIcon", go.transform(),
                                        UiBuilder::Centered({0, 2}, {side * 0.7f, side * 0.7f}));
    OfferParts parts;
    // The bomb is just the first picture. The builders also give their window both icons, made at
    // this same 0.7 of the side, so that a swap keeps the size.
    parts.icon = &b.Art(iconGo, UiArt::IconPicture(Icon::Bomb, side * 0.7f));

    UiArt::Style bubble;
    bubble.top = Hex(0x3B3270);
    bubble.bottom = Hex(0x231C4F);
    bubble.outline = Hex(0xFFFFFF);
    bubble.outlineWidth = 5;
    bubble.shadowBlur = 6;
    bubble.shadowOffset = 4;
    // For a side of 220 the bubble is about 123 by 75, and its centre lies 88 right of and 79
    // below the disc's, so it overlaps the lower right rim.
    const Vector2 bubbleSize{side * 0.56f, side * 0.34f};
    engine::GameObject& countGo =
        b.Node("OfferCount", go.transform(),
               UiBuilder::Centered({side * 0.4f, -side * 0.36f}, bubbleSize));
    b.Art(countGo, UiArt::RoundedPanel("offerCount" + std::to_string(static_cast<int>(side)),
                                       bubbleSize, bubbleSize.y * 0.5f, bubble));
    engine::GameObject& countText = b.Node("OfferCountText", countGo.transform(),
                                           UiBuilder::Centered({0, 2}, bubbleSize * 0.86f));
    parts.count = &b.Text(countText, 18, bubbleSize.y * 0.7f);
    // Zero width and zero shadow alpha make Outlined skip both extra steps, so the text is painted
    // once and not ten times (one shadow, eight stamps, one fill).
    parts.count->outlineWidth = 0;
    parts.count->shadowColor.a = 0;
    parts.count->enableWordWrapping = false;
    parts.count->text = "x2";
    return parts;
}

// A caption that is a button, light on the dimmed board below the card.
engine::Button& BackdropLink(UiBuilder& b, const std::string& name, engine::Transform& parent,
                             Vector2 position, const std::string& key) {
    engine::GameObject& go = b.Node(name, parent, UiBuilder::Centered(position, {560, 110}));
    // Has to come before MakeButton, which is given the label this call puts on the object; the
    // lookup there is dereferenced without a check.
    b.LocalizedText(go, key, 24, 58, {1, 1, 1, 0.95f});
    return b.MakeButton(go, *go.GetComponent<engine::RichLabel>());
}

BoosterIcons Icons(float size) {
    return {UiArt::IconPicture(Icon::Bomb, size).texture,
            UiArt::IconPicture(Icon::Heart, size).texture};
}

// A big gold star for the win.
engine::Image& WinStar(UiBuilder& b, engine::Transform& parent, Vector2 position, float side) {
    engine::GameObject& go = b.Node("WinStar", parent, UiBuilder::Centered(position, {side, side}));
    UiArt::Style gold;
    gold.top = Hex(0xFFE9A0);
    gold.bottom = Hex(0xFFA91F);
    gold.outline = Hex(0xFFFFFF);
    gold.outlineWidth = side * 0.03f;
    gold.shadowBlur = side * 0.05f;
    gold.shadowOffset = side * 0.05f;
    gold.gloss = 0.3f;
    // The ten corners of the outline, tips and notches in turn.
    const float r = side * 0.5f;
    // Five points reach further up than down, so the centre is lowered to even out the margins.
    // For a side of 400 it is at y = 216, the top tip at 20 and the lower tips near 375.
    const Vector2 c{r, r * 1.08f};
    std::array<Vector2, 10> corners;
    // Steps of 36 degrees clockwise from the top; even corners are tips at 0.98 of the half side,
    // odd ones notches at 0.42.
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const float a = static_cast<float>(i) * engine::Mathf::PI / 5;
        const float radius = i % 2 == 0 ? r * 0.98f : r * 0.42f;
        corners[i] = {c.x + radius * std::sin(a), c.y - radius * std::cos(a)};
    }
    // Distance to the nearest edge, negative inside (crossings of a ray decide).
    auto star = [corners](Vector2 p) {
        float d2 = 1e18f;
        bool inside = false;
        // j starts at the last corner and then follows i, which includes the edge from the last
        // corner back to the first.
        for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
            const Vector2 e = corners[j] - corners[i], w = p - corners[i];
            // Clamped to the edge's two ends, so that a point past a tip is measured to the tip
            // itself.
            const float h = std::clamp(Vector2::Dot(w, e) / Vector2::Dot(e, e), 0.f, 1.f);
            const Vector2 q = w - e * h;
            d2 = std::min(d2, Vector2::Dot(q, q));
            // Only an edge with one end above p.y and one not above it can pass, so e.y is not
            // zero when the next line divides by it.
            if ((corners[i].y > p.y) != (corners[j].y > p.y) &&
                p.x < corners[i].x + e.x * (p.y - corners[i].y) / e.y)
                inside = !inside;
        }
        // The root is taken once, after the loop, as squared distances are enough to find the
        // nearest edge.
        return inside ? -std::sqrt(d2) : std::sqrt(d2);
    };
    return b.Art(go, UiArt::Draw("winStar", {side, side}, star, gold));
}

// The paper over the backdrop and under the panels.
UiConfetti& Confetti(UiBuilder& b, engine::GameObject& window, const GameContent& content) {
    engine::GameObject& go = b.Fill("Confetti", window.transform());
    auto& confetti = go.AddComponent<UiConfetti>();
    const EffectLook& look = content.Effect(EffectKind::Confetti);
    // Without emitters the component keeps its own default colours; front() on an empty list would
    // be undefined.
    if (!look.emitters.empty()) {
        confetti.color = look.emitters.front().color;
        confetti.color2 = look.emitters.front().color2;
    }
    // The pieces are made once here and kept in the component's list, so a showing needs no new
    // objects.
    for (int i = 0; i < kConfettiPieces; ++i) {
        engine::GameObject& piece =
            b.Node("Piece", go.transform(), UiBuilder::Centered({}, {30, 16}));
        auto& image = piece.AddComponent<engine::Image>();
        // Paper lies over the whole window and must not catch taps meant for something else.
        image.raycastTarget = false;
        confetti.pieces.emplace_back(&image);
    }
    return confetti;
}

}  // namespace

CubeCollapsedWindow& BuildCubeCollapsedWindow(UiBuilder& b, engine::GameObject& canvas,
                                              const GameContent& content) {
    engine::GameObject& go = b.Fill("CubeCollapsedWindow", canvas.transform());
    auto& window = go.AddComponent<CubeCollapsedWindow>();
    window.bus = b.bus();
    window.items = b.items;
    // Takes the shared tint but starts at 0.72 opacity, as only the big cube window begins clear.
    window.background = &UiParts::Backdrop(go, {kBackdrop.r, kBackdrop.g, kBackdrop.b, 0.72f});
    engine::GameObject& content_ = UiParts::Content(b, go, {0, 40}, kDesign);

    // Holds the card and both buttons but not the backdrop, so the panel can be scaled or hidden
    // while the dimming stays put.
    engine::GameObject& panel =
        b.Node("CubeCollapsedPanel", content_.transform(), UiBuilder::Centered({}, kDesign));
    window.cubeCollapsedPanel = &panel;
    constexpr Vector2 kCard{860, 1040};
    engine::GameObject& card = UiParts::Card(b, "CubeCard", panel.transform(), {0, 200}, kCard);
    UiParts::TitleRibbon(b, card, kCard, "CUBE_WINDOW_TITLE", PurpleRibbon());

    const CubeParts cube = MilestoneCube(b, card.transform(), {0, 190}, 340);
    window.cubeImage = cube.face;
    window.cubeGlow = cube.glow;
    window.numberText = cube.number;
    // Fills one face and one number colour for each cube from the first step up to 1024, in step
    // order, as the window picks them by step.
    StepColors(content, CubeCollapsedWindow::kFirstStep, 1024, window.cubeColors,
               window.numberColors);

    engine::GameObject& hint =
        b.Node("CubeHint", card.transform(), UiBuilder::Centered({0, -105}, {760, 90}));
    window.cubeHintText = &UiParts::InkText(b, hint, "CUBE_WINDOW_HINT", 26, 58);

    const OfferParts offer = BoosterOffer(b, card.transform(), {0, -300}, 220);
    window.rewardIcon = offer.icon;
    window.rewardCountText = offer.count;
    // The same 154 units as the icon inside the offer disc of 220; change the two sizes together.
    window.icons = Icons(220 * 0.7f);

    engine::Image* rewardArt = nullptr;
    // The card is centred at 200 and 1040 high, so it ends at -320. The buttons at -470 and -640
    // therefore stand on the dimmed board, which is why the skip caption is light.
    window.rewardButton =
        &UiParts::WideButton(b, "CubeReward", panel.transform(), {0, -470}, "CUBE_WINDOW_GET_TWO",
                             GreenButton(), true, &rewardArt);
    auto& rewardAd = window.rewardButton->gameObject().AddComponent<RewardedAdButton>();
    // WideButton has passed back its background image through rewardArt, and this list names it as
    // the one to turn grey.
    rewardAd._imagesToGrayscale = {rewardArt};
    rewardAd.bus = b.bus();
    window.skipButton =
        &BackdropLink(b, "CubeSkip", panel.transform(), {0, -640}, "CUBE_WINDOW_GET_ONE");
    go.SetActive(false);
    return window;
}

BigCubeCollapsedWindow& BuildBigCubeCollapsedWindow(UiBuilder& b, engine::GameObject& canvas,
                                                    const GameContent& content) {
    engine::GameObject& go = b.Fill("BigCubeCollapsedWindow", canvas.transform());
    auto& window = go.AddComponent<BigCubeCollapsedWindow>();
    window.game = b.game;
    window.background = &UiParts::Backdrop(go, kBackdrop);
    // Has to stay between the backdrop and the content: made earlier the paper would be hidden
    // behind the dimming, made later it would cover the panels.
    window.confetti = &Confetti(b, go, content);
    // The effect's own colour, kept apart from the two emitter colours that Confetti reads from
    // the same look.
    window.confettiColor = content.Effect(EffectKind::Confetti).color;
    engine::GameObject& content_ = UiParts::Content(b, go, {0, 40}, kDesign);
    constexpr Vector2 kCard{860, 1000};

    // The big cube.
    engine::GameObject& panel =
        b.Node("BigCubePanel", content_.transform(), UiBuilder::Centered({}, kDesign));
    window.bigCubePanel = &panel;
    engine::GameObject& card = UiParts::Card(b, "BigCubeCard", panel.transform(), {0, 160}, kCard);
    UiParts::TitleRibbon(b, card, kCard, "BIG_CUBE_WINDOW_TITLE", GoldRibbon());
    const CubeParts cube = MilestoneCube(b, card.transform(), {0, 120}, 400);
    window.cubeImage = cube.face;
    window.cubeGlow = cube.glow;
    window.numberText = cube.number;
    // The colour lists run to the window's last cube, beyond the 1024 at which the smaller window
    // stops.
    StepColors(content, BigCubeCollapsedWindow::kFirstStep, BigCubeCollapsedWindow::kLastCube,
               window.cubeColors, window.numberColors);
    engine::GameObject& grats =
        b.Node("BigCubeGrats", card.transform(), UiBuilder::Centered({0, -300}, {780, 150}));
    // Made with Text and no string key, unlike the win text, so the window is given the label
    // itself to write to.
    auto& gratsLabel = b.Text(grats, 36, 100, Hex(0xFFC93C));
    gratsLabel.outlineColor = Hex(0xB3541E);
    gratsLabel.shadowColor = Hex(0x7A2E0E, 0.35f);
    window.congratsText = &gratsLabel;
    window.bigCubeOkButton = &UiParts::WideButton(b, "BigCubeOk", panel.transform(), {0, -500},
                                                  "OK", BlueButton(), false);

    // The final win, past the last cube.
    engine::GameObject& win =
        b.Node("WinPanel", content_.transform(), UiBuilder::Centered({}, kDesign));
    window.winPanel = &win;
    engine::GameObject& winCard = UiParts::Card(b, "WinCard", win.transform(), {0, 160}, kCard);
    UiParts::TitleRibbon(b, winCard, kCard, "WIN_WINDOW_TITLE", GoldRibbon());
    WinStar(b, winCard.transform(), {0, 110}, 400);
    engine::GameObject& winText =
        b.Node("WinText", winCard.transform(), UiBuilder::Centered({0, -290}, {760, 180}));
    UiParts::InkText(b, winText, "WIN_WINDOW_TEXT", 28, 64);
    window.winOkButton =
        &UiParts::WideButton(b, "WinOk", win.transform(), {0, -500}, "OK", BlueButton(), false);
    // The panels are switched off one by one as well as the window, so activating the window alone
    // shows neither until one is chosen.
    panel.SetActive(false);
    win.SetActive(false);
    go.SetActive(false);
    return window;
}

GetItemWindow& BuildGetItemWindow(UiBuilder& b, engine::GameObject& canvas) {
    engine::GameObject& go = b.Fill("GetItemWindow", canvas.transform());
    auto& window = go.AddComponent<GetItemWindow>();
    window.bus = b.bus();
    window.items = b.items;
    window.background = &UiParts::Backdrop(go, {kBackdrop.r, kBackdrop.g, kBackdrop.b, 0.66f});
    engine::GameObject& content_ = UiParts::Content(b, go, {0, 40}, kDesign);
    engine::GameObject& panel =
        b.Node("GetItemPanel", content_.transform(), UiBuilder::Centered({}, kDesign));
    window.panel = &panel;

    constexpr Vector2 kCard{820, 860};
    engine::GameObject& card = UiParts::Card(b, "GetItemCard", panel.transform(), {0, 170}, kCard);
    UiParts::TitleRibbon(b, card, kCard, "GET_ITEM_WINDOW_TITLE", PurpleRibbon());
    const OfferParts offer = BoosterOffer(b, card.transform(), {0, 190}, 250);
    // The window gets the same kind of offer as the cube window, only larger: a disc of 250 with
    // icons of 175.
    window.rewardIcon = offer.icon;
    window.countText = offer.count;
    window.icons = Icons(250 * 0.7f);

    engine::GameObject& name =
        b.Node("GetItemName", card.transform(), UiBuilder::Centered({0, -5}, {700, 90}));
    // The bomb's keys are the starting texts. The window keeps the LocalizedItem and not the
    // label, so that it can switch to another booster's key; InkText has to run first, as it puts
    // that component on the node.
    UiParts::InkText(b, name, GetItemWindow::BOMB_NAME_KEY, 30, 66, 0x7A5CE0);
    window.nameText = name.GetComponent<LocalizedItem>();
    engine::GameObject& info =
        b.Node("GetItemInfo", card.transform(), UiBuilder::Centered({0, -130}, {720, 120}));
    UiParts::InkText(b, info, GetItemWindow::BOMB_INFO_KEY, 22, 46);
    window.infoText = info.GetComponent<LocalizedItem>();
    engine::GameObject& watch =
        b.Node("GetItemWatch", card.transform(), UiBuilder::Centered({0, -275}, {720, 90}));
    UiParts::InkText(b, watch, "GET_ITEM_WINDOW_TEXT", 20, 40, 0x6B6790);

    engine::Image* okArt = nullptr;
    window.okButton = &UiParts::WideButton(b, "GetItemOk", panel.transform(), {0, -390}, "GET",
                                           GreenButton(), true, &okArt);
    // Sits on the button's own object, like the cube window's, and gets the same bus as the
    // window.
    auto& okAd = window.okButton->gameObject().AddComponent<RewardedAdButton>();
    okAd._imagesToGrayscale = {okArt};
    okAd.bus = b.bus();
    window.closeButton =
        &BackdropLink(b, "GetItemClose", panel.transform(), {0, -560}, "NO_THANKS");
    go.SetActive(false);
    return window;
}

}  // namespace game
