/*
 * Assembles buttons, cards and frames from UiBuilder nodes and pictures drawn by UiArt, and
 * returns the part the caller has to wire up. Styles are plain values, so a caller can adjust its
 * copy. The composed parts find each other's children by name: a button called "Ad" has "AdIcon"
 * and "AdText", and AdButton relies on that to turn a pill into the advertisement button.
 */
#include "game/shop/ShopParts.h"

#include <cmath>

#include "game/localisation/LocalizedItem.h"
#include "game/shop/ShopAdButton.h"

namespace game::ShopParts {

using engine::Vector2;
using UiArt::Hex;
using UiArt::Icon;

// Only the lengths are scaled; the colours stay as given. At 0.6 the outline, shadow and lip are
// 60% of the HUD's, so they keep their proportion on a small badge.
UiArt::Style ButtonLook(uint32_t top, uint32_t bottom, uint32_t lip, float scale) {
    UiArt::Style s = UiParts::HudButtonStyle(top, bottom, lip);
    s.outlineWidth *= scale;
    s.shadowBlur *= scale;
    s.shadowOffset *= scale;
    s.lip *= scale;
    return s;
}

// Also the base of the tinted cards, which replace its colours and outline but keep this shadow.
UiArt::Style Paper() {
    UiArt::Style s;
    s.top = Hex(0xFFFFFF);
    s.bottom = Hex(0xEEF0FF);
    s.shadowBlur = 22;
    s.shadowOffset = 12;
    s.shadowAlpha = 0.4f;
    s.outline = Hex(0xD3D7F5);
    s.outlineWidth = 4;
    return s;
}

engine::Button& RoundButton(UiBuilder& b, const std::string& name, engine::Transform& parent,
                            const UiBuilder::Place& place, Icon icon, UiArt::Style style,
                            engine::GameObject** iconObject) {
    engine::Button& button = UiParts::RoundButton(b, name, parent, place, icon, style);
    // When no child has that name, the caller's pointer is left as it was, so it should start as
    // null.
    if (iconObject)
        if (engine::Transform* mark = button.transform().Find(name + "Icon"))
            *iconObject = &mark->gameObject();
    return button;
}

engine::Button& PillButton(UiBuilder& b, const std::string& name, engine::Transform& parent,
                           const UiBuilder::Place& place, const std::string& key,
                           UiArt::Style style, bool withIcon, Icon icon) {
    engine::GameObject& go = b.Node(name, parent, place);
    const Vector2 size = place.size;
    // The size goes into the picture's name with its fraction cut off: "Apply" at 290 by 116
    // becomes "Apply290x116".
    const std::string art = name + std::to_string(static_cast<int>(size.x)) + "x" +
                            std::to_string(static_cast<int>(size.y));
    engine::Image& plate = b.Art(go, UiArt::RoundedPanel(art, size, size.y * 0.5f, style), true);
    // Everything follows from the height. A 290 by 116 pill has an icon of about 72, its left edge
    // 23 inside the pill, and the text gives up about 65 on its left. Moving the text's centre by
    // half of that keeps its right edge at 116, the same as without an icon.
    const float iconSize = size.y * 0.62f;
    const float textLeft = withIcon ? iconSize * 0.9f : 0;
    if (withIcon) {
        engine::GameObject& mark =
            b.Node(name + "Icon", go.transform(),
                   UiBuilder::Centered({-size.x * 0.5f + size.y * 0.2f + iconSize * 0.5f, 4},
                                       {iconSize, iconSize}));
        b.Art(mark, UiArt::IconPicture(icon, iconSize));
    }
    engine::GameObject& text =
        b.Node(name + "Text", go.transform(),
               UiBuilder::Centered({textLeft * 0.5f, 5},
                                   {size.x - size.y * 0.5f - textLeft, size.y * 0.66f}));
    b.LocalizedText(text, key, size.y * 0.16f, size.y * 0.4f);
    return b.MakeButton(go, plate);
}

ShopAdButton& AdButton(UiBuilder& b, const std::string& name, engine::Transform& parent,
                       const UiBuilder::Place& place) {
    engine::Button& button =
        PillButton(b, name, parent, place, "", ButtonLook(0x7BEA8F, 0x1FA544, 0x12702D), true);
    engine::GameObject& go = button.gameObject();
    auto& ad = go.AddComponent<ShopAdButton>();
    ad._button = &button;
    // The caption the pill made becomes the single look; the counter takes its place.
    engine::Transform* text = go.transform().Find(name + "Text");
    // The caption is found by the name PillButton gives it, so the two must change together.
    if (text) {
        text->gameObject().GetComponent<LocalizedItem>()->stringId = "SHOP_UNLOCK";
        ad._oneAd = &text->gameObject();
    }
    auto* textRt = text ? text->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    // The counter copies the caption's position and size, so switching between them moves nothing.
    // Without a caption it takes the whole button's size.
    engine::GameObject& counter =
        b.Node(name + "Counter", go.transform(),
               UiBuilder::Centered(textRt ? textRt->anchoredPosition : Vector2{},
                                   textRt ? textRt->sizeDelta : place.size));
    auto& label = b.Text(counter, place.size.y * 0.2f, place.size.y * 0.46f);
    label.text = "0/1";
    ad._adCounter = &label;
    ad._multipleAds = &counter;
    // The button starts with the single look; only one of the two should be active, as they
    // overlap.
    counter.SetActive(false);
    return ad;
}

engine::GameObject& Outline(UiBuilder& b, engine::Transform& parent, Vector2 size, float radius) {
    constexpr float kWidth = 12;
    engine::GameObject& go = b.Fill("Outline", parent);
    // The frame lies outside the rectangle, 12 on each side: a 460 by 600 tile gets a 484 by 624
    // picture.
    const Vector2 outer = size + Vector2{kWidth * 2, kWidth * 2};
    auto* rt = go.GetComponent<engine::RectTransform>();
    rt->sizeDelta = {kWidth * 2, kWidth * 2};
    UiArt::Style gold;
    gold.top = Hex(0xFFE27A);
    gold.bottom = Hex(0xFFA000);
    gold.shadowBlur = 10;
    gold.shadowOffset = 0;
    gold.shadowAlpha = 0.5f;
    const std::string key = "outline" + std::to_string(static_cast<int>(size.x)) + "x" +
                            std::to_string(static_cast<int>(size.y));
    const Vector2 half = outer * 0.5f;
    // The outer corner is rounder by the frame's width, so the inner edge keeps the tile's own
    // radius: 44 outside becomes 56.
    const float r = radius + kWidth;
    b.Art(go, UiArt::Draw(
                  key, outer,
                  [half, r](Vector2 p) {
                      // Hollows the box into a ring. For a RoundBox value d the result is |d + 6|
                      // - 6, below zero only between -12 and 0: d = -6 gives -6, the middle of the
                      // band, while d = -20 gives 8, which is the open inside.
                      return std::abs(UiArt::RoundBox(p, half, half, r) + kWidth * 0.5f) -
                             kWidth * 0.5f;
                  },
                  gold));
    UiArt::Style badge = ButtonLook(0x7BEA8F, 0x1FA544, 0x12702D, 0.6f);
    // The badge is a child of the frame, so switching the frame on or off takes the badge with it.
    engine::GameObject& check =
        b.Node("Check", go.transform(), UiBuilder::At({1, 1}, {-6, -6}, {84, 84}));
    b.Art(check, UiArt::Disc("checkBadge", 84, badge));
    engine::GameObject& mark =
        b.Node("CheckIcon", check.transform(), UiBuilder::Centered({0, 2}, {56, 56}));
    b.Art(mark, UiArt::IconPicture(Icon::Check, 56));
    return go;
}

}  // namespace game::ShopParts
