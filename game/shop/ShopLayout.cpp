// The shop's windows laid out at the 1080 x 1920 reference: the shop window with its tabs and
// scrolling tiles, the pack overlay, the preview window over the live level; and the canvas
// behind the scene that shows the background picture.
#include "game/shop/ShopLayout.h"

#include "engine/input/Input.h"
#include "game/content/GameContent.h"
#include "game/localisation/LocalizedItem.h"
#include "game/presentation/BackgroundController.h"
#include "game/shop/HorizontalSwipeManager.h"
#include "game/shop/ShopAdButton.h"
#include "game/shop/ShopController.h"
#include "game/shop/ShopPackPreviewWindow.h"
#include "game/shop/ShopPageButton.h"
#include "game/shop/ShopParts.h"
#include "game/shop/ShopPreviewWindow.h"
#include "game/shop/ShopTileGrid.h"
#include "game/shop/ShopWindow.h"
#include "game/shop/ShopWindowContent.h"
#include "game/ui/UiController.h"

namespace game {

using engine::Vector2;
using UiArt::Hex;
using UiArt::Icon;

namespace {

// The margin between the screen's edges and the outermost controls, in reference units.
constexpr float kEdge = 36;
constexpr Vector2 kTop{0.5f, 1}, kTopLeft{0, 1}, kTopRight{1, 1}, kBottom{0.5f, 0};
// The shop draws over the other windows and the lose window.
constexpr int kShopOrder = 20;
// Far below the other canvases' orders, so that the picture stays at the back.
constexpr int kBackgroundOrder = -100;

UiArt::Style CloseLook() {
    return ShopParts::ButtonLook(0xFF8A80, 0xE53959, 0xA3173A);
}
UiArt::Style ArrowLook() {
    return ShopParts::ButtonLook(0xFFC35C, 0xFF8A1F, 0xC25A00);
}

// Both detectors sit on the object that owns the manager. They have to be set here, because
// SwipeE() and SwipeW() use them without a check.
HorizontalSwipeManager& Swipes(engine::GameObject& go) {
    auto& swipe = go.AddComponent<HorizontalSwipeManager>();
    swipe._swipeE = &go.AddComponent<engine::SwipeDetector>(engine::SwipeDirection::Right);
    swipe._swipeW = &go.AddComponent<engine::SwipeDetector>(engine::SwipeDirection::Left);
    return swipe;
}

// A window of its own canvas over the others, hidden until the shop shows it.
engine::GameObject& WindowRoot(UiBuilder& b, engine::GameObject& canvas, const std::string& name) {
    engine::GameObject& go = b.Fill(name, canvas.transform());
    auto& c = go.AddComponent<engine::Canvas>();
    // Lets the nested canvas sort by its own order instead of its parent's.
    c.overrideSorting = true;
    c.sortingOrder = kShopOrder;
    // Only the canvas is switched off: the object stays active, so its components go on living
    // while the window is hidden.
    c.SetEnabled(false);
    return go;
}

// Builds one tab centred at x on the track. The plate is made before the text, so the text is
// drawn over it.
ShopPageButton& Tab(UiBuilder& b, engine::Transform& parent, const std::string& name, float x,
                    const std::string& key) {
    // The three tabs stand at -326, 0 and 326, so a width of 318 leaves 8 between neighbours.
    // Together they span 970 of the 1000 wide track, 15 short of it at each end. A wider tab needs
    // new positions too.
    constexpr Vector2 kTab{318, 104};
    engine::GameObject& go = b.Node(name, parent, UiBuilder::Centered({x, 0}, kTab));
    auto& tab = go.AddComponent<ShopPageButton>();
    engine::GameObject& plate = b.Fill(name + "Plate", go.transform());
    tab._plate = &b.Art(
        plate, UiArt::RoundedPanel("shopTab", kTab, kTab.y * 0.5f,
                                   ShopParts::ButtonLook(0xFFC35C, 0xFF8A1F, 0xC25A00, 0.7f)));
    // The whole tab takes the touch, whether its plate shows or not.
    auto& hit = go.AddComponent<engine::Image>();
    // Fully transparent, yet it still takes touches.
    hit.color.a = 0;
    // 56 less than the tab's width keeps the text 28 away from each rounded end.
    engine::GameObject& text =
        b.Node(name + "Text", go.transform(), UiBuilder::Centered({0, 4}, {kTab.x - 56, 64}));
    b.LocalizedText(text, key, 20, 42);
    tab._text = text.GetComponent<engine::RichLabel>();
    tab._button = &b.MakeButton(go, hit);
    // Plain white leaves the colours as they are, so a disabled tab does not turn grey.
    tab._button->colors.disabledColor = {1, 1, 1, 1};
    return tab;
}

// A column that stacks its children at their own heights and takes the height of the stack.
engine::GameObject& Column(UiBuilder& b, const std::string& name, engine::Transform& parent,
                           float width, float spacing) {
    // Anchored and pivoted at the top, so the column grows downwards as tiles are added. The
    // height of 0 is a start value that the layout group replaces.
    engine::GameObject& go = b.Node(name, parent, {kTop, kTop, {}, {width, 0}});
    auto& layout = go.AddComponent<engine::VerticalLayoutGroup>();
    layout.spacing = spacing;
    layout.childAlignment = engine::TextAnchor::UpperCenter;
    layout.fitHeightToContent = true;
    return go;
}

// The overlay is a child of the shop window and shares its canvas, so it disappears when that
// canvas is switched off.
ShopPackPreviewWindow& BuildPackPreview(UiBuilder& b, engine::GameObject& shop) {
    engine::GameObject& go = b.Fill("PackPreview", shop.transform());
    auto& pack = go.AddComponent<ShopPackPreviewWindow>();
    // Darkens the window behind the card and, covering it whole, keeps touches from reaching the
    // tiles and tabs.
    auto& dim = go.AddComponent<engine::Image>();
    dim.color = {0.05f, 0.03f, 0.15f, 0.72f};
    constexpr Vector2 kCard{980, 1220};
    engine::GameObject& card =
        b.Node("PackCard", go.transform(), UiBuilder::Centered({0, 20}, kCard));
    b.Art(card, UiArt::RoundedPanel("packCard", kCard, 64, ShopParts::Paper()));
    // Centred on the card's upper edge, at 1220 / 2 = 610, so half of the ribbon's 140 stands out
    // above the card.
    engine::GameObject& ribbon =
        b.Node("PackTitle", card.transform(), UiBuilder::Centered({0, kCard.y * 0.5f}, {660, 140}));
    b.Art(ribbon, UiArt::RoundedPanel("packRibbon", {660, 140}, 70,
                                      ShopParts::ButtonLook(0x7BE0A0, 0x1FA37A, 0x12704F)));
    engine::GameObject& title =
        b.Node("PackTitleText", ribbon.transform(), UiBuilder::Centered({0, 6}, {580, 110}));
    pack._packLabel = &b.LocalizedText(title, "", 30, 72);
    // The neighbours first, so the centre picture lies over them.
    const struct {
        float x, y, side, alpha;
    } places[] = {{-300, 150, 300, 0.75f}, {300, 150, 300, 0.75f}, {0, 170, 540, 1}};
    // Maps the building order (left, right, centre) to the window's slots, which run from left to
    // right. The second picture built, at x = 300, goes to slot 2, and the centre one, built last,
    // to slot 1. A change to the order of places needs the same change here.
    const std::size_t slots[] = {0, 2, 1};
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& image = b.Node(
            "PackPicture" + std::to_string(i), card.transform(),
            UiBuilder::Centered({places[i].x, places[i].y}, {places[i].side, places[i].side}));
        auto& img = image.AddComponent<engine::Image>();
        img.color.a = places[i].alpha;
        // Touches pass through the pictures to what lies behind them.
        img.raycastTarget = false;
        pack._previewImages[slots[i]] = &img;
    }
    pack._prevButton = &ShopParts::RoundButton(b, "PackPrev", card.transform(),
                                               UiBuilder::Centered({-330, -240}, {140, 140}),
                                               Icon::ArrowLeft, ArrowLook());
    pack._nextButton = &ShopParts::RoundButton(b, "PackNext", card.transform(),
                                               UiBuilder::Centered({330, -240}, {140, 140}),
                                               Icon::ArrowRight, ArrowLook());
    pack._getButton = &ShopParts::PillButton(
        b, "PackGet", card.transform(), UiBuilder::Centered({0, -440}, {640, 170}), "SHOP_GET_PACK",
        ShopParts::ButtonLook(0x7BEA8F, 0x1FA544, 0x12702D), true);
    // The centre lies at 440, 570 on a card that reaches to 490, 610. With a half size of 60 the
    // button juts out 10 to the right and 20 at the top.
    pack._closeButton = &ShopParts::RoundButton(
        b, "PackClose", card.transform(),
        UiBuilder::Centered({kCard.x * 0.5f - 50, kCard.y * 0.5f - 40}, {120, 120}), Icon::Close,
        CloseLook());
    pack._swipe = &Swipes(go);
    // Unlike the two windows, the overlay is hidden by switching off its object.
    // ShopController::OnBackKey tests that same state to learn whether it is open.
    go.SetActive(false);
    return pack;
}

// Children are drawn in the order they are made, so the order of the steps matters: the backdrop
// lies at the bottom, and the pack overlay, made last, covers the title, the tabs and the tiles.
ShopWindow& BuildShopWindow(UiBuilder& b, engine::GameObject& canvas) {
    engine::GameObject& go = WindowRoot(b, canvas, "ShopWindow");
    auto& window = go.AddComponent<ShopWindow>();
    // The frozen level shows faintly through; the backdrop takes every touch.
    auto& backdrop = go.AddComponent<engine::Image>();
    // Not quite opaque, which is what lets the level show through.
    backdrop.color = {0.11f, 0.07f, 0.27f, 0.93f};

    engine::GameObject& titleGo =
        b.Node("ShopTitle", go.transform(), UiBuilder::At(kTop, {0, -kEdge - 10}, {620, 150}));
    b.LocalizedText(titleGo, "SHOP", 40, 104, Hex(0xFFE27A));
    // Anchored to the top right corner, so the offsets are negative to move the button inwards by
    // the margin.
    window._closeButton = &ShopParts::RoundButton(
        b, "ShopClose", go.transform(), UiBuilder::At(kTopRight, {-kEdge, -kEdge}, {136, 136}),
        Icon::Close, CloseLook());

    // The tabs on a dark track.
    engine::GameObject& tabs =
        b.Node("ShopTabs", go.transform(), UiBuilder::At(kTop, {0, -kEdge - 176}, {1000, 132}));
    UiArt::Style track;
    track.top = Hex(0x0E0830, 0.7f);
    track.bottom = Hex(0x1B1250, 0.7f);
    track.outline = Hex(0xFFFFFF, 0.25f);
    track.outlineWidth = 4;
    b.Art(tabs, UiArt::RoundedPanel("shopTabTrack", {1000, 132}, 66, track));
    window._backgroundButton =
        &Tab(b, tabs.transform(), "TabBackgrounds", -326, "SHOP_BACKGROUNDS");
    window._boardButton = &Tab(b, tabs.transform(), "TabBoards", 0, "SHOP_BOARDS");
    window._setButton = &Tab(b, tabs.transform(), "TabSets", 326, "SHOP_SETS");

    // The tiles scroll under the tabs.
    engine::GameObject& viewport = b.scene.CreateObject("ShopViewport", &go.transform());
    auto& vrt = viewport.AddComponent<engine::RectTransform>();
    vrt.Stretch();
    constexpr float kBelowTabs = kEdge + 260;
    // Stretched to the window, then made 296 shorter and moved down by half of that. At a height
    // of 1920 this gives 1624: the bottom edge stays at the screen's bottom and the top edge lies
    // 296 below its top. Both lines have to use the same value, or the bottom edge would shift.
    vrt.sizeDelta = {0, -kBelowTabs};
    vrt.anchoredPosition = {0, -kBelowTabs * 0.5f};
    // Cuts off the tiles that have scrolled out of the viewport.
    viewport.AddComponent<engine::RectMask>();
    // The viewport takes the drags that scroll it, also between the tiles.
    viewport.AddComponent<engine::Image>().color.a = 0;
    engine::GameObject& holder = Column(b, "ShopContent", viewport.transform(), 1000, 70);
    auto& holderLayout = *holder.GetComponent<engine::VerticalLayoutGroup>();
    // The side paddings of 10 leave 980 of the column's 1000, the width given to the groups inside
    // it.
    holderLayout.padding = {10, 10, 76, 80};
    holderLayout.childControlWidth = true;
    window._contentHolder = &holderLayout;
    // The viewport stays in place and the scroller moves the holder within it. The holder's height
    // follows its content, so a page with more tiles scrolls further.
    auto& scroll = viewport.AddComponent<engine::ScrollColumn>();
    scroll.content = holder.GetComponent<engine::RectTransform>();
    window._scroll = &scroll;

    auto& content = go.AddComponent<ShopWindowContent>();
    content._bus = b.bus();
    // The content keeps the addresses of these templates, so they have to live at least as long as
    // the window.
    const ShopTileTemplates& tiles = ShopTiles();
    content._specialOfferItem = &tiles.offer;
    content._multipleSetItem = &tiles.pack;
    content._setShopItem = &tiles.set;
    content._singleShopItem = &tiles.single;
    // The holder stacks its children in the order they are made: offers on top, then sets, then
    // single items.
    content._specialOfferParent = &Column(b, "SpecialOffers", holder.transform(), 980, 40);
    content._setParent = &Column(b, "Sets", holder.transform(), 980, 40);
    engine::GameObject& singles =
        b.Node("SingleItems", holder.transform(), {kTop, kTop, {}, {980, 0}});
    singles.AddComponent<ShopTileGrid>();
    content._singleItemParent = &singles;
    window._shopWindowContent = &content;

    window._swipe = &Swipes(go);
    // Hiding the window disables just its canvas, so the swipes have to be switched off
    // separately.
    window._swipe->SetActive(false);
    window._packPreviewWindow = &BuildPackPreview(b, go);
    // The overlay gets its way back to the window that opened it; the window already holds the
    // overlay.
    window._packPreviewWindow->_shopWindow = &window;
    return window;
}

// Has no backdrop image, unlike the shop window: a previewed item is shown on the level itself,
// which must stay in view.
ShopPreviewWindow& BuildPreviewWindow(UiBuilder& b, engine::GameObject& canvas) {
    engine::GameObject& go = WindowRoot(b, canvas, "ShopPreviewWindow");
    auto& window = go.AddComponent<ShopPreviewWindow>();
    window._backButton = &ShopParts::RoundButton(
        b, "PreviewBack", go.transform(), UiBuilder::At(kTopLeft, {kEdge, -kEdge}, {136, 136}),
        Icon::ArrowLeft, CloseLook());

    // The item's name on a plate at the top.
    engine::GameObject& plate =
        b.Node("PreviewName", go.transform(), UiBuilder::At(kTop, {0, -kEdge - 8}, {560, 120}));
    UiArt::Style dark;
    dark.top = Hex(0x2B1E66, 0.85f);
    dark.bottom = Hex(0x1B1250, 0.85f);
    dark.outline = Hex(0xFFFFFF);
    dark.outlineWidth = 5;
    dark.shadowBlur = 12;
    dark.shadowOffset = 8;
    b.Art(plate, UiArt::RoundedPanel("previewName", {560, 120}, 60, dark));
    engine::GameObject& name =
        b.Node("PreviewNameText", plate.transform(), UiBuilder::Centered({0, 4}, {500, 90}));
    window._localizedName = &b.LocalizedText(name, "", 24, 60);
    // Both members refer to the same text object: one sets its text by key, the other writes a
    // plain name into it.
    window._itemName = name.GetComponent<engine::RichLabel>();

    // Arrows at the sides, over the middle of the board.
    window._prevButton = &ShopParts::RoundButton(b, "PreviewPrev", go.transform(),
                                                 {{0, 0.5f}, {0, 0.5f}, {kEdge, 60}, {150, 150}},
                                                 Icon::ArrowLeft, ArrowLook());
    // Anchored to the middle of the right edge and moved inwards by the margin, mirroring the
    // previous arrow, so both keep to the sides at other screen widths.
    window._nextButton = &ShopParts::RoundButton(b, "PreviewNext", go.transform(),
                                                 {{1, 0.5f}, {1, 0.5f}, {-kEdge, 60}, {150, 150}},
                                                 Icon::ArrowRight, ArrowLook());

    // Apply and advertisement share this one place, so at most one of them should be visible at a
    // time.
    const UiBuilder::Place bottom = UiBuilder::At(kBottom, {0, 150}, {640, 170});
    window._applyButton =
        &ShopParts::PillButton(b, "PreviewApply", go.transform(), bottom, "SHOP_APPLY",
                               ShopParts::ButtonLook(0x6FD0FF, 0x2F7DF0, 0x1B4FB0));
    window._adButton = &ShopParts::AdButton(b, "PreviewAd", go.transform(), bottom);
    window._swipe = &Swipes(go);
    // Off until the window opens, for the same reason as in the shop window.
    window._swipe->SetActive(false);
    return window;
}

}  // namespace

BackgroundController& BuildBackground(engine::Scene& scene) {
    UiBuilder b{scene};
    engine::GameObject& go = b.RootCanvas("BackgroundCanvas", kBackgroundOrder);
    auto* canvas = go.GetComponent<engine::Canvas>();
    // Draws the canvas behind the scene's own objects, so the board appears in front of the
    // picture.
    canvas->behindScene = true;
    auto& controller = go.AddComponent<BackgroundController>();
    controller._parentCanvas = canvas;
    engine::GameObject& picture =
        b.Node("BackgroundImage", go.transform(), UiBuilder::Centered({}, {1080, 1920}));
    auto& image = picture.AddComponent<engine::Image>();
    // The picture fills the reference screen and must not catch touches meant for the game.
    image.raycastTarget = false;
    controller._backgroundImage = &image;
    // Starts hidden, as it has no picture yet.
    picture.SetActive(false);
    return controller;
}

// Needs the shop's catalogue and the canvas that carries the raycaster. If either is missing
// nothing is built and the two hooks stay unset, so whoever calls them has to allow for that.
void BuildShop(engine::Scene& scene, const GameContent& content, GameController& game,
               UiController& ui, BackgroundController& background) {
    if (!content.shop) return;
    engine::GraphicRaycaster* raycaster = ui.raycaster.Get();
    if (!raycaster) return;
    engine::GameObject& canvas = raycaster->gameObject();
    UiBuilder b{scene, &game, &ui};
    // The constructor registers the controller as the instance at once. Init copies the page lists
    // a single time, so nothing may ask for ShopController::Instance() until _pages is filled
    // below; it would be left with empty pages.
    auto& shop = scene.CreateObject("ShopController").AddComponent<ShopController>();
    // Shares ownership of the items, which the pages refer to by plain pointers.
    shop._catalogue = content.shop;
    shop._background = &background;
    shop._game = &game;
    shop._windows = &ui;
    shop._pages = content.shop->pages;
    shop._shopWindow = &BuildShopWindow(b, canvas);
    shop._previewWindow = &BuildPreviewWindow(b, canvas);
    // The hooks hold no reference to this controller and ask for the instance at each call, so
    // they do not point to a destroyed shop.
    ui.hooks.showShopWindow = [] {
        if (ShopController* s = ShopController::Instance()) s->ShowShopWindow();
    };
    // False, when there is no shop or nothing of it is open, tells the caller that the key has not
    // been used.
    ui.hooks.shopBackKey = [] {
        ShopController* s = ShopController::Instance();
        return s && s->OnBackKey();
    };
}

}  // namespace game
