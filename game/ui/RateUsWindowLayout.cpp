/*
 * Builds the rate-us prompt in code: a dimmed backdrop, a card with hints, stars and buttons, and
 * a separate thanks toast. The star pictures are drawn from a signed distance function, so
 * SharpStar feeds StarPicture, which feeds StarToggle. BuildRateUsWindow creates the window
 * component first, then fills its handles as the widgets come into being, and leaves the whole
 * object inactive for a later showing.
 */
#include <algorithm>
#include <cmath>

#include "game/localisation/LegacyLocalizedItem.h"
#include "game/ui/RateUsButton.h"
#include "game/ui/RateUsWindow.h"
#include "game/ui/Star.h"
#include "game/ui/Toast.h"
#include "game/ui/UiBuilder.h"
#include "game/ui/UiParts.h"
#include "game/ui/WindowLayouts.h"

namespace game {

using engine::Vector2;
using UiArt::Hex;

namespace {

constexpr Vector2 kCard{860, 820};  // the lose window's card
constexpr float kStar = 140;
constexpr int kStars = 5;

// Signed distance to a five-pointed star with straight edges (y down, a point at the top).
float SharpStar(Vector2 p, Vector2 c, float outer, float inner) {
    // Five tips and five notches in turn, 36 degrees apart and starting at the top: even indexes
    // use the outer radius, odd ones the inner.
    constexpr int kCorners = 10;
    Vector2 corners[kCorners];
    for (int i = 0; i < kCorners; ++i) {
        const float a = engine::Mathf::PI * static_cast<float>(i) / 5.f;
        const float r = i % 2 == 0 ? outer : inner;
        corners[i] = {c.x + r * std::sin(a), c.y - r * std::cos(a)};
    }
    // The nearest edge gives the distance; crossings of a ray to the right give the side.
    float d2 = 1e30f;
    bool inside = false;
    // j trails i by one and starts at the last corner, so the first pass covers the edge that
    // closes the outline.
    for (int i = 0, j = kCorners - 1; i < kCorners; j = i++) {
        const Vector2 a = corners[j], b = corners[i];
        const Vector2 e = b - a, w = p - a;
        // How far along the edge the closest point lies, clamped to 0..1 so that points beyond an
        // end measure to the corner and not to the endless line.
        const float t = std::clamp(Vector2::Dot(w, e) / Vector2::Dot(e, e), 0.f, 1.f);
        const Vector2 q = w - e * t;
        d2 = std::min(d2, Vector2::Dot(q, q));
        // The first test holds only when the edge spans p.y, which also keeps e.y from being zero
        // in the division.
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * e.x / e.y) inside = !inside;
    }
    const float d = std::sqrt(d2);
    return inside ? -d : d;
}

UiArt::Picture StarPicture(const std::string& key, uint32_t top, uint32_t bottom, uint32_t edge) {
    UiArt::Style s;
    s.top = Hex(top);
    s.bottom = Hex(bottom);
    s.outline = Hex(edge);
    s.outlineWidth = 6;
    s.shadowBlur = 8;
    s.shadowOffset = 6;
    s.gloss = 0.3f;
    const float r = kStar * 0.5f;
    return UiArt::Draw(
        key, {kStar, kStar},
        // Slightly rounded points; the middle a little low, so the star sits level.
        [r](Vector2 p) {
            // Taking 5 off the distance moves the outline outwards by 5, and around a sharp tip
            // that makes an arc. With r = 70 the top tip is at 75.6 - 64.4 = 11.2 and ends up near
            // 6, while the lower tips reach about 133 of the 140 high picture.
            return SharpStar(p, {r, r * 1.08f}, r * 0.92f, r * 0.42f) - 5;
        },
        s);
}

// A star: the empty one takes the tap, the gold one over it shows while it is on.
Star& StarToggle(UiBuilder& b, engine::Transform& parent, int index) {
    // Centres the row on the card: with five stars of 140 and gaps of 14, indexes 0 to 4 land at
    // -308, -154, 0, 154 and 308.
    const float x = (static_cast<float>(index) - (kStars - 1) * 0.5f) * (kStar + 14);
    engine::GameObject& go = b.Node("Star" + std::to_string(index + 1), parent,
                                    UiBuilder::Centered({x, 20}, {kStar, kStar}));
    engine::Image& empty = b.Art(go, StarPicture("starOff", 0xE1E4F6, 0xC3C8E6, 0xFFFFFF), true);
    engine::Image& gold = b.Art(go, StarPicture("starOn", 0xFFE27A, 0xFFA000, 0xFFFFFF));
    auto& toggle = go.AddComponent<engine::Toggle>();
    toggle.targetGraphic = &empty;
    toggle.graphic = &gold;
    toggle.SetIsOnWithoutNotify(false);
    return go.AddComponent<Star>();
}

Toast& ThanksToast(UiBuilder& b, engine::GameObject& canvas) {
    constexpr Vector2 kPill{680, 116};
    // Parented to the canvas and not to the window: the toast appears after CloseWindow has
    // deactivated the window's object, which would hide a child too.
    engine::GameObject& go =
        b.Node("RateUsThanks", canvas.transform(), UiBuilder::Centered({0, 260}, kPill));
    UiArt::Style s;
    s.top = Hex(0x3B3270, 0.92f);
    s.bottom = Hex(0x231C4F, 0.92f);
    s.outline = Hex(0xFFFFFF);
    s.outlineWidth = 5;
    s.shadowBlur = 14;
    s.shadowOffset = 8;
    // A corner radius of half the height, 58, turns the panel into a pill with round ends.
    engine::Image& back = b.Art(go, UiArt::RoundedPanel("thanksPill", kPill, kPill.y * 0.5f, s));
    engine::GameObject& text =
        b.Node("RateUsThanksText", go.transform(), UiBuilder::Centered({0, 2}, {610, 90}));
    b.LocalizedText(text, "RATE_US_THANKS", 24, 54);
    auto& toast = go.AddComponent<Toast>();
    toast.graphics = {&back, text.GetComponent<engine::RichLabel>()};
    go.SetActive(false);
    return toast;
}

}  // namespace

RateUsWindow& BuildRateUsWindow(UiBuilder& b, engine::GameObject& canvas) {
    engine::GameObject& go = b.Fill("RateUsWindow", canvas.transform());
    auto& window = go.AddComponent<RateUsWindow>();
    window.game = b.game;
    window.windows = b.windows;
    UiParts::Backdrop(go, {0.07f, 0.04f, 0.18f, 0.6f});
    engine::GameObject& content = UiParts::Content(b, go, {0, 0}, {1000, 1750});
    engine::GameObject& card = UiParts::Card(b, "RateUsCard", content.transform(), {0, 80}, kCard);
    engine::Transform& root = card.transform();
    UiParts::TitleRibbon(b, card, kCard, "RATE_US_TITLE",
                         UiParts::WindowButtonStyle(0xFFE27A, 0xFFA000, 0xC77700));
    // The centre is 36 in from the card's corner and half the button is 56, so it overhangs the
    // top and right edges by 20.
    window.closeButton = &UiParts::RoundButton(
        b, "RateUsClose", root,
        UiBuilder::Centered({kCard.x * 0.5f - 36, kCard.y * 0.5f - 36}, {112, 112}),
        UiArt::Icon::Close, UiParts::WindowButtonStyle(0xFF8A80, 0xE53959, 0xA3173A));

    // The first hint is a plain label.
    engine::GameObject& hint1 =
        b.Node("RateUsHint1", root, UiBuilder::Centered({0, 210}, {720, 110}));
    auto& hintLabel = hint1.AddComponent<engine::Label>();
    hintLabel.resizeTextForBestFit = true;
    hintLabel.resizeTextMinSize = 24;
    hintLabel.resizeTextMaxSize = 54;
    hintLabel.alignment = engine::TextAnchor::MiddleCenter;
    hintLabel.horizontalWrap = true;
    hintLabel.raycastTarget = false;
    hintLabel.color = Hex(UiParts::kInk);
    hint1.AddComponent<LegacyLocalizedItem>().stringId = "RATE_US_HINT_1";
    window.hint1 = &hintLabel;

    // Pushed from left to right, because the window takes a star's place in this list as its id.
    for (int i = 0; i < kStars; ++i)
        window.stars.push_back(&StarToggle(b, root, i));

    engine::GameObject& hint2 =
        b.Node("RateUsHint2", root, UiBuilder::Centered({0, -120}, {720, 80}));
    window.hint2 = &UiParts::InkText(b, hint2, "RATE_US_HINT_2", 22, 48, 0xE53959);
    hint2.SetActive(false);

    // Receives the button's background image from WideButton, so that RateUsButton can tint it.
    engine::Image* plate = nullptr;
    engine::Button& rate = UiParts::WideButton(
        b, "RateUs", root, {0, -260}, "RATE_US_BUTTON",
        UiParts::WindowButtonStyle(0x7BEA8F, 0x1FA544, 0x12702D), false, &plate);
    // Must sit on the button's own object, since its Awake looks for the Button there.
    auto& look = rate.gameObject().AddComponent<RateUsButton>();
    look.buttonImage = plate;
    look.buttonText = rate.gameObject().GetComponentInChildren<engine::RichLabel>(true);
    look.enabledColor = {1, 1, 1, 1};
    look.disabledColor = {0.62f, 0.62f, 0.68f, 1};
    window.rateUsButton = &rate;
    window.r = &look;
    window.thanks = &ThanksToast(b, canvas);
    go.SetActive(false);
    return window;
}

}  // namespace game
