// The shop's tiles, as templates the shop window makes for its open page.
#include "game/localisation/LocalizedItem.h"
#include "game/shop/ShopAdButton.h"
#include "game/shop/ShopItem.h"
#include "game/shop/ShopLayout.h"
#include "game/shop/ShopParts.h"

namespace game {

using engine::Vector2;
using UiArt::Hex;
using UiArt::Icon;

namespace {

// The single tile's size equals ShopTileGrid's default cell, so a change here needs one there.
// Positions below are measured from a tile's centre with y upwards: a single tile runs from -300
// to 300.
constexpr Vector2 kSingle{460, 600};
constexpr Vector2 kSet{980, 380};
constexpr Vector2 kPack{980, 560};
constexpr Vector2 kOffer{980, 700};
constexpr float kRadius = 44;

// The smaller scale keeps the outline and lip in proportion on buttons that are smaller than the
// HUD's.
UiArt::Style PreviewLook() {
    return ShopParts::ButtonLook(0xA98BFF, 0x6A43E0, 0x4527A0, 0.8f);
}
UiArt::Style ApplyLook() {
    return ShopParts::ButtonLook(0x6FD0FF, 0x2F7DF0, 0x1B4FB0, 0.8f);
}

// The card, the outline over it and the picture: what every tile has.
void TileBase(UiBuilder& b, engine::GameObject& root, ShopItem& tile, Vector2 size,
              const UiArt::Style& card, Vector2 picturePos, Vector2 pictureSize) {
    // Must run before the tile's other parts: it gives the root its size and makes the outline
    // that InUse hangs its label on.
    root.AddComponent<engine::RectTransform>().sizeDelta = size;
    // The name holds the size but not the colours. The four tiles differ in size, so each card
    // still has its own, such as "shopCard980x560".
    const std::string key = "shopCard" + std::to_string(static_cast<int>(size.x)) + "x" +
                            std::to_string(static_cast<int>(size.y));
    b.Art(root, UiArt::RoundedPanel(key, size, kRadius, card));
    engine::GameObject& picture =
        b.Node("Picture", root.transform(), UiBuilder::Centered(picturePos, pictureSize));
    auto& image = picture.AddComponent<engine::Image>();
    // The picture is only for show and must not take touches.
    image.raycastTarget = false;
    tile._itemImage = &image;
    engine::GameObject& outline = ShopParts::Outline(b, root.transform(), size, kRadius);
    // The frame starts hidden, and with it the check badge and the "in use" label.
    outline.SetActive(false);
    tile._itemOutline = &outline;
}

// What the applied tile shows where its buttons were.
void InUse(UiBuilder& b, ShopItem& tile, Vector2 position, Vector2 size) {
    // The label is a child of the outline, so one switch shows both. A tile whose outline is not
    // made yet gets no label.
    engine::GameObject* outline = tile._itemOutline.Get();
    if (!outline) return;
    engine::GameObject& go =
        b.Node("InUse", outline->transform(), UiBuilder::Centered(position, size));
    UiArt::Style pill;
    pill.top = Hex(0xFFF1C2);
    pill.bottom = Hex(0xFFE08A);
    pill.outline = Hex(0xFFB300);
    pill.outlineWidth = 4;
    b.Art(go, UiArt::RoundedPanel("inUse" + std::to_string(static_cast<int>(size.x)), size,
                                  size.y * 0.5f, pill));
    engine::GameObject& text =
        b.Node("InUseText", go.transform(), UiBuilder::Centered({0, 3}, size * 0.8f));
    UiParts::InkText(b, text, "SHOP_IN_USE", 20, size.y * 0.45f, 0x8A5A00);
}

// Apply and advertisement share a place; the preview button sits beside them.
void TileButtons(UiBuilder& b, engine::GameObject& root, ShopItem& tile, Vector2 mainPos,
                 Vector2 mainSize, Vector2 previewPos, bool withPreview) {
    // The two positions must leave room for each other. On a single tile the main button spans
    // -207 to 83 and the preview button, 116 wide, 108 to 224, just inside the edge at 230.
    tile._applyButton =
        &ShopParts::PillButton(b, "Apply", root.transform(), UiBuilder::Centered(mainPos, mainSize),
                               "SHOP_APPLY", ApplyLook());
    tile._adButton =
        &ShopParts::AdButton(b, "Ad", root.transform(), UiBuilder::Centered(mainPos, mainSize));
    if (!withPreview) return;
    // Starts as null because RoundButton writes it only when it finds the icon.
    engine::GameObject* icon = nullptr;
    tile._previewButton = &ShopParts::RoundButton(b, "Preview", root.transform(),
                                                  UiBuilder::Centered(previewPos, {116, 116}),
                                                  Icon::Eye, PreviewLook(), &icon);
    tile._previewIcon = icon;
    // Zero alpha makes a disabled preview button vanish instead of turning grey. Its icon is a
    // separate object, so the tile keeps a handle to it as well.
    tile._previewButton->colors.disabledColor = {1, 1, 1, 0};
}

// The name of a set or a pack: its text key's translation when it has one.
template <class Tile>
void TileName(UiBuilder& b, engine::GameObject& root, Tile& tile,
              engine::Handle<engine::RichLabel>& label, const UiBuilder::Place& place,
              float maxSize, uint32_t color, bool outlined) {
    // The label's handle is passed in because the tiles store it in different members:
    // _wideItemName for sets and packs, _label for the offer. An outlined name ignores `color`.
    engine::GameObject& go = b.Node("Name", root.transform(), place);
    auto& text =
        outlined ? b.Text(go, 24, maxSize) : UiParts::InkText(b, go, "", 24, maxSize, color);
    label = &text;
    // No text key is set here; the label and this component stay reachable through the tile's
    // handles.
    tile._localizedItem = &go.AddComponent<LocalizedItem>();
}

// The picture spans -122 to 282 in height and the buttons -276 to -160, which leaves a gap of 38
// between them. The "in use" label sits at the buttons' height but in the middle of the tile, as
// it stands for the whole row.
void BuildSingle(engine::GameObject& root) {
    UiBuilder b{root.scene()};
    auto& tile = root.AddComponent<ShopItem>();
    TileBase(b, root, tile, kSingle, ShopParts::Paper(), {0, 80}, {404, 404});
    TileButtons(b, root, tile, {-62, -218}, {290, 116}, {166, -218}, true);
    InUse(b, tile, {0, -218}, {300, 96});
}

// A wide tile in two halves: the picture ends at x = 15, and the name and buttons start at 45 and
// 40. The "in use" label is centred under the name, not on the main button.
void BuildSet(engine::GameObject& root) {
    UiBuilder b{root.scene()};
    auto& tile = root.AddComponent<ShopSetItem>();
    TileBase(b, root, tile, kSet, ShopParts::Paper(), {-228, 0}, {486, 324});
    TileName(b, root, tile, tile._wideItemName, UiBuilder::Centered({255, 80}, {420, 100}), 64,
             ShopParts::kInk, false);
    TileButtons(b, root, tile, {185, -75}, {290, 116}, {405, -75}, true);
    InUse(b, tile, {255, -75}, {300, 96});
}

// Keeps Paper's shadow, so tinted and white cards seem to lie at the same height.
UiArt::Style Tinted(uint32_t top, uint32_t bottom) {
    UiArt::Style s = ShopParts::Paper();
    s.top = Hex(top);
    s.bottom = Hex(bottom);
    s.outline = Hex(0xFFFFFF);
    s.outlineWidth = 6;
    return s;
}

// A ribbon across a tile's top edge with a label on it.
engine::GameObject& Ribbon(UiBuilder& b, engine::GameObject& root, const std::string& name,
                           Vector2 position, Vector2 size, UiArt::Style look) {
    // The picture takes the node's name without a size, so each kind of ribbon needs a name of its
    // own.
    engine::GameObject& go = b.Node(name, root.transform(), UiBuilder::Centered(position, size));
    b.Art(go, UiArt::RoundedPanel(name, size, size.y * 0.5f, look));
    return go;
}

void BuildPack(engine::GameObject& root) {
    UiBuilder b{root.scene()};
    auto& tile = root.AddComponent<ShopMultipleSetItem>();
    TileBase(b, root, tile, kPack, Tinted(0xE5FFF0, 0xB8EBD0), {0, 42}, {732, 326});
    // The centre is 8 below the card's top edge, so the ribbon sticks out above it: on a pack it
    // spans 220 to 324 while the card ends at 280.
    engine::GameObject& ribbon = Ribbon(b, root, "PackRibbon", {0, kPack.y * 0.5f - 8}, {600, 104},
                                        ShopParts::ButtonLook(0x7BE0A0, 0x1FA37A, 0x12704F));
    // The place is meant relative to the ribbon. The name is made under the root first, and the
    // move below passes false to keep its local values, which puts it 4 above the ribbon's centre;
    // keeping the world position would leave it in the middle of the card. The colour 0 is unused,
    // as the name is outlined.
    TileName(b, root, tile, tile._wideItemName, UiBuilder::Centered({0, 4}, {540, 84}), 56, 0,
             true);
    // The name sits on the ribbon.
    tile._wideItemName->transform().SetParent(&ribbon.transform(), false);
    // No InUse follows, so a pack's outline carries only the check badge.
    TileButtons(b, root, tile, {-70, -205}, {380, 120}, {210, -205}, true);
}

void BuildOffer(engine::GameObject& root) {
    UiBuilder b{root.scene()};
    auto& tile = root.AddComponent<ShopSpecialOfferItem>();
    TileBase(b, root, tile, kOffer, Tinted(0xFFF3C4, 0xFFD27A), {0, 70}, {732, 326});
    engine::GameObject& ribbon =
        Ribbon(b, root, "OfferRibbon", {0, kOffer.y * 0.5f - 8}, {640, 112},
               ShopParts::ButtonLook(0xFF8A80, 0xE53959, 0xA3173A));
    // The heading is a fixed text made straight under the ribbon, so the tile needs no handle to
    // it; the offer's own name goes below the picture.
    engine::GameObject& title =
        b.Node("OfferTitle", ribbon.transform(), UiBuilder::Centered({0, 6}, {580, 90}));
    b.LocalizedText(title, "SHOP_SPECIAL_OFFER", 24, 60);
    // The name fills the strip between picture and buttons: the picture ends at -93, the name
    // spans -172 to -108 and the buttons begin at -196.
    TileName(b, root, tile, tile._label, UiBuilder::Centered({0, -140}, {760, 64}), 50, 0x8A3A00,
             false);
    // An offer has no preview button, so the empty position is not read and the tile's preview
    // handles stay unset.
    TileButtons(b, root, tile, {0, -258}, {420, 124}, {}, false);
}

}  // namespace

const ShopTileTemplates& ShopTiles() {
    // Made once on the first call, so the returned reference stays valid between calls. The
    // entries must follow the order of the struct's fields: swapping two would still compile but
    // give the wrong tile.
    static const ShopTileTemplates tiles{
        {"ShopItem", BuildSingle},
        {"ShopSetItem", BuildSet},
        {"ShopMultipleSetItem", BuildPack},
        {"ShopSpecialOfferItem", BuildOffer},
    };
    return tiles;
}

}  // namespace game
