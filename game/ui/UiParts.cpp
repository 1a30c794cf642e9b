/*
 * Builds the controls of the HUD and the windows from nodes, drawn pictures and labels, all made
 * through the UiBuilder passed in. Each pressable control is made in one order: a node under the
 * parent, its plate or label, then MakeButton with that node and graphic. A style travels by value
 * from the style functions into the builders, where it both draws the picture and, through
 * LookKey, names it. Positive y is up in these layouts.
 */
#include "game/ui/UiParts.h"

#include <cmath>

#include "game/localisation/LocalizedItem.h"
#include "game/ui/FitInCanvas.h"

namespace game::UiParts {

using engine::Vector2;
using UiArt::Hex;

namespace {
UiArt::Style Pressable(uint32_t top, uint32_t bottom, uint32_t lip, float outline, float blur,
                       float offset, float lipHeight) {
    // Fields not set here, such as shadowAlpha, keep the defaults of Style.
    UiArt::Style s;
    s.top = Hex(top);
    s.bottom = Hex(bottom);
    s.outline = Hex(0xFFFFFF);
    s.outlineWidth = outline;
    s.shadowBlur = blur;
    s.shadowOffset = offset;
    s.lip = lipHeight;
    s.lipColor = Hex(lip);
    s.gloss = 0.35f;
    return s;
}

// Pictures are made once per look: a key of the kind, the size and the colours, so that equal
// buttons and cards share one picture (drawing them is most of the user interface's start-up).
std::string LookKey(const std::string& kind, Vector2 size, const UiArt::Style& s) {
    // The size enters in whole units, its fraction cut off: a ribbon's key begins "ribbon620x140".
    std::string key = kind + std::to_string(static_cast<int>(size.x)) + "x" +
                      std::to_string(static_cast<int>(size.y));
    // Channels are rounded to steps of 255, so 0.5 adds "_128"; the underscore keeps neighbouring
    // numbers from running together.
    for (const engine::Color& c : {s.top, s.bottom, s.lipColor, s.outline})
        for (const float v : {c.r, c.g, c.b, c.a})
            key += "_" + std::to_string(std::lround(v * 255));
    return key;
}
}  // namespace

UiArt::Style HudButtonStyle(uint32_t top, uint32_t bottom, uint32_t lip) {
    // After the colours come outline width, shadow blur, shadow offset and lip height.
    return Pressable(top, bottom, lip, 7, 14, 10, 9);
}

UiArt::Style WindowButtonStyle(uint32_t top, uint32_t bottom, uint32_t lip) {
    return Pressable(top, bottom, lip, 8, 18, 14, 12);
}

UiArt::Style CardStyle() {
    UiArt::Style paper;
    paper.top = Hex(0xFFFFFF);
    paper.bottom = Hex(0xE9ECFF);
    paper.shadowBlur = 34;
    paper.shadowOffset = 18;
    paper.shadowAlpha = 0.45f;
    paper.outline = Hex(0xC9CEF2);
    paper.outlineWidth = 4;
    return paper;
}

engine::Button& RoundButton(UiBuilder& b, const std::string& name, engine::Transform& parent,
                            const UiBuilder::Place& place, UiArt::Icon icon, UiArt::Style style) {
    engine::GameObject& go = b.Node(name, parent, place);
    // The disc is drawn from the width alone, so place.size should be square.
    engine::Image& disc =
        b.Art(go, UiArt::Disc(LookKey("round", place.size, style), place.size.x, style), true);
    engine::GameObject& mark =
        b.Node(name + "Icon", go.transform(), UiBuilder::Centered({0, 4}, place.size * 0.62f));
    b.Art(mark, UiArt::IconPicture(icon, place.size.x * 0.62f));
    return b.MakeButton(go, disc);
}

engine::Button& WideButton(UiBuilder& b, const std::string& name, engine::Transform& parent,
                           Vector2 position, const std::string& key, UiArt::Style look,
                           bool withPlayIcon, engine::Image** art, Vector2 size) {
    engine::GameObject& go = b.Node(name, parent, UiBuilder::Centered(position, size));
    // A radius of half the height makes the ends half circles: 85 for a height of 170.
    engine::Image& plate = b.Art(
        go, UiArt::RoundedPanel(LookKey("wide", size, look), size, size.y * 0.5f, look), true);
    if (art) *art = &plate;
    // The caption's box loses this width and its centre moves right by half of it, so its right
    // edge stays put. At 640x170 the box is 538 wide without the icon, from -269 to 269; with it
    // 458 wide, from -189 to 269.
    const float textLeft = withPlayIcon ? 80.f : 0.f;
    if (withPlayIcon) {
        engine::GameObject& icon = b.Node(name + "Icon", go.transform(),
                                          UiBuilder::Centered({-size.x * 0.33f, 4}, {96, 96}));
        b.Art(icon, UiArt::IconPicture(UiArt::Icon::Play, 96));
    }
    // The caption keeps clear of the rounded ends.
    const Vector2 textBox{size.x - size.y * 0.6f - textLeft, size.y * 0.7f};
    engine::GameObject& text =
        b.Node(name + "Text", go.transform(), UiBuilder::Centered({textLeft * 0.5f, 6}, textBox));
    b.LocalizedText(text, key, 28, 70);
    return b.MakeButton(go, plate);
}

engine::Image& Backdrop(engine::GameObject& window, engine::Color color) {
    auto& backdrop = window.AddComponent<engine::Image>();
    backdrop.color = color;
    return backdrop;
}

engine::GameObject& Content(UiBuilder& b, engine::GameObject& window, Vector2 position,
                            Vector2 designSize) {
    engine::GameObject& content = b.Node(window.name() + "Content", window.transform(),
                                         UiBuilder::Centered(position, designSize));
    // The node and the fitter get the same size, so parts inside are placed in design units
    // whatever the canvas.
    content.AddComponent<FitInCanvas>().designSize = designSize;
    return content;
}

engine::GameObject& Card(UiBuilder& b, const std::string& name, engine::Transform& parent,
                         Vector2 position, Vector2 size) {
    engine::GameObject& card = b.Node(name, parent, UiBuilder::Centered(position, size));
    const UiArt::Style paper = CardStyle();
    // The corner radius is missing from the key, which works because it is 64 for every card; a
    // radius that varied would have to join the key.
    b.Art(card, UiArt::RoundedPanel(LookKey("card", size, paper), size, 64, paper));
    return card;
}

void TitleRibbon(UiBuilder& b, engine::GameObject& card, Vector2 cardSize, const std::string& key,
                 UiArt::Style look) {
    constexpr Vector2 kRibbon{620, 140};
    // Half the card's height above its centre is its top edge, so 70 of the ribbon's 140 stand out
    // above the card. cardSize must therefore be the size the card was made with.
    engine::GameObject& ribbon = b.Node(card.name() + "Title", card.transform(),
                                        UiBuilder::Centered({0, cardSize.y * 0.5f}, kRibbon));
    b.Art(ribbon, UiArt::RoundedPanel(LookKey("ribbon", kRibbon, look), kRibbon, 70, look));
    engine::GameObject& title = b.Node(card.name() + "TitleText", ribbon.transform(),
                                       UiBuilder::Centered({0, 6}, {540, 110}));
    // One line: a title shrinks rather than wraps.
    b.LocalizedText(title, key, 26, 80);
    // This has to follow LocalizedText: the label is fetched from the node and used without a null
    // check.
    title.GetComponent<engine::RichLabel>()->enableWordWrapping = false;
}

OutlinedRichLabel& InkText(UiBuilder& b, engine::GameObject& go, const std::string& key,
                           float minSize, float maxSize, uint32_t color) {
    auto& label = b.Text(go, minSize, maxSize, Hex(color));
    label.outlineWidth = 0;
    label.shadowColor.a = 0;
    // With an empty key no LocalizedItem is added, and the caller sets the text.
    if (!key.empty()) go.AddComponent<LocalizedItem>().stringId = key;
    return label;
}

engine::Button& TextLink(UiBuilder& b, const std::string& name, engine::Transform& parent,
                         const UiBuilder::Place& place, const std::string& key) {
    engine::GameObject& go = b.Node(name, parent, place);
    // The label itself serves as the button's graphic, so a link has no plate.
    return b.MakeButton(go, InkText(b, go, key, 22, 46, 0x4A5BD8));
}

}  // namespace game::UiParts
