/*
 * Builds the full-screen advertisement once, hidden, and reuses it for each showing. Create makes
 * the canvas and Build fills it with both cards, the reward bar, the countdown and the close
 * button; Present then picks what a showing needs and sets it to second 0. It has no clock of its
 * own: the caller feeds SetElapsed, which derives the countdown, the bar and the close button from
 * the time given. Clicks leave it as the signals closeClicked and cardClicked, and hiding it is
 * left to the caller.
 */
#include "game/integration/HouseAdOverlay.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "game/integration/OverlayUi.h"

namespace game {

namespace {

using engine::Color;
using engine::Vector2;
namespace ui = OverlayUi;

constexpr Vector2 kCenter{0.5f, 0.5f};
constexpr Vector2 kTopRight{1, 1};
constexpr Vector2 kCardSize{880, 1240};
constexpr float kBarWidth = 720;

// The faces of the first numbers, as the cubes of the classic set show them.
constexpr uint32_t kCubeColors[] = {0x4FC3F7, 0x81C784, 0xFFB74D, 0xE57373};
constexpr const char* kSetKeys[] = {"SHOP_SET_NEON", "SHOP_SET_CANDY", "SHOP_SET_SPACE"};
constexpr uint32_t kSetColors[] = {0xD500F9, 0xFF80AB, 0x3949AB};

}  // namespace

HouseAdOverlay& HouseAdOverlay::Create(engine::Scene& scene) {
    engine::GameObject& root = ui::MakeCanvas(scene, "HouseAdOverlay", kSortingOrder);
    auto& overlay = root.AddComponent<HouseAdOverlay>();
    overlay.Build();
    root.SetActive(false);
    return overlay;
}

void HouseAdOverlay::Build() {
    engine::GameObject& root = gameObject();
    ui::MakeImage(root, "backdrop", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.02f, 0.03f, 0.08f, 0.92f});

    engine::Image& plate =
        ui::MakeImage(root, "card", kCenter, kCenter, {0, 20}, kCardSize, Color::FromHex(0x1E2A5A));
    _card = &plate.gameObject().AddComponent<engine::Button>();
    _card->onClick.AddListener(this, [this] { cardClicked.Invoke(); });
    engine::GameObject& c = plate.gameObject();
    // Decoration takes no touches, so a touch on it reaches the card's button below.
    ui::MakeImage(c, "stripe", {0, 1}, {1, 1}, {0, -150}, {0, 300}, Color::FromHex(0x2F3F86))
        .raycastTarget = false;

    // The texts are looked up once, here; Present copies from them into the labels.
    _shopTitle = ui::Text("SHOP_SPECIAL_OFFER");
    _shopSubtitle = ui::Text("SHOP");
    _levelSubtitle = ui::Text("HINT_AIM");
    _levelTitle = ui::Text("LEVEL");
    _title = &ui::MakeLabel(c, "title", {0, 470}, {780, 190}, "", 120, {1, 1, 1, 1});
    _subtitle =
        &ui::MakeLabel(c, "subtitle", {0, 230}, {760, 100}, "", 72, Color::FromHex(0xFFD54F));
    // Each showing writes one of the texts above: room for the longest, so none grows them.
    _title->text.reserve(256);
    _subtitle->text.reserve(256);
    _titleText.reserve(256);

    // Three set tiles for the shop, a climbing row of cubes for a level; each card with its own
    // call to action, which counts as a click on the card like the rest of it.
    for (const bool shop : {true, false}) {
        engine::GameObject& group =
            ui::MakeRect(c, shop ? "shop" : "level", {0, 0}, {1, 1}, {0, 0}, {0, 0}).gameObject();
        (shop ? _shopTiles : _levelTiles) = &group;
        // The counts match the arrays: three sets, four cubes. The shop tiles stand level at x
        // -260, 0 and 260; the cubes grow from 170 to 230, climb from y 40 to 115 and carry 2, 4,
        // 8 and 16, from 2 << i.
        for (int i = 0; i < (shop ? 3 : 4); ++i) {
            const float size = shop ? 230.f : 170.f + 20.f * i;
            const float x = shop ? -260.f + 260.f * i : -300.f + 200.f * i;
            const Color face = Color::FromHex(shop ? kSetColors[i] : kCubeColors[i]);
            engine::Image& tile =
                ui::MakeImage(group, "tile", kCenter, kCenter, {x, 40.f + (shop ? 0.f : 25.f * i)},
                              {size, size}, face);
            tile.raycastTarget = false;
            const std::string caption = shop ? ui::Text(kSetKeys[i]) : std::to_string(2 << i);
            ui::MakeLabel(tile.gameObject(), "number", {0, 0},
                          {size - 30, size * (shop ? 0.35f : 0.6f)}, caption, shop ? 48 : 90,
                          {1, 1, 1, 1});
        }
        engine::Button& action =
            ui::MakeButton(group, "action", kCenter, {0, -330}, {520, 150},
                           Color::FromHex(0x43A047), ui::Text(shop ? "GET" : "MAIN_MENU_PLAY"));
        action.onClick.AddListener(this, [this] { cardClicked.Invoke(); });
    }

    _rewardTrack = &ui::MakeImage(c, "track", kCenter, kCenter, {0, -470}, {kBarWidth, 36},
                                  Color::FromHex(0x0D1433))
                        .gameObject();
    _rewardTrack->GetComponent<engine::Image>()->raycastTarget = false;
    engine::Image& bar = ui::MakeImage(*_rewardTrack, "bar", {0.5f, 0.5f}, {0.5f, 0.5f},
                                       {-kBarWidth / 2, 0}, {0, 36}, Color::FromHex(0xFFD54F));
    bar.raycastTarget = false;
    _bar = bar.rectTransform();
    // With the pivot on its left edge and the bar placed at -360, half the track's width, a
    // growing width extends it to the right only.
    _bar->pivot = {0, 0.5f};

    engine::Image& tag =
        ui::MakeImage(root, "tag", {0, 1}, {0, 1}, {110, -70}, {150, 70}, Color::FromHex(0xFFD54F));
    tag.raycastTarget = false;
    ui::MakeLabel(tag.gameObject(), "text", {0, 0}, {120, 56}, "AD", 44, Color::FromHex(0x1E2A5A));

    _countdown = &ui::MakeLabel(root, "countdown", {0, 0}, {130, 130}, "", 64, {1, 1, 1, 0.85f});
    // The label is made without anchors and pinned to the top right corner here; Present gives it
    // its position.
    _countdown->rectTransform()->SetAnchors(kTopRight, kTopRight);
    _countdown->text.reserve(8);

    _close = &ui::MakeButton(root, "close", kTopRight, {-190, -90}, {300, 110},
                             Color::FromHex(0xE53935), ui::Text("CLOSE"));
    _close->onClick.AddListener(this, [this] { closeClicked.Invoke(); });
}

void HouseAdOverlay::Present(bool rewarded, Card card, int level, float seconds, float closeDelay) {
    _rewarded = rewarded;
    _seconds = seconds;
    _closeDelay = closeDelay;
    // SetElapsed can set this flag but not clear it, so a new showing must start it at false.
    _closeShown = false;
    const bool shop = card == Card::Shop;
    _shopTiles->SetActive(shop);
    _levelTiles->SetActive(!shop);
    _rewardTrack->SetActive(rewarded);
    if (shop) {
        _title->text = _shopTitle;
    } else {
        // "Level {0}" with the number in place of the placeholder.
        char number[16];
        const auto [end, ec] = std::to_chars(number, number + sizeof(number), level);
        const std::string_view digits(number, ec == std::errc{} ? end - number : 0);
        // A copy, so that _levelTitle keeps its placeholder: with level 3, "Level {0}" becomes
        // "Level 3". A text without the placeholder is shown as it is.
        _titleText = _levelTitle;
        if (auto at = _titleText.find("{0}"); at != std::string::npos)
            _titleText.replace(at, 3, digits);
        _title->text = _titleText;
    }
    _subtitle->text = shop ? _shopSubtitle : _levelSubtitle;
    // Back from the place below the close button, where the last showing may have left it.
    _countdown->rectTransform()->anchoredPosition = {-100, -90};
    gameObject().SetActive(true);
    // This needs the fields set above, and it replaces the countdown left from the last showing.
    SetElapsed(0);
}

void HouseAdOverlay::Hide() {
    gameObject().SetActive(false);
}

// With 15 seconds and a close delay of 5, at 4.2 a rewarded card shows 11, from 10.8 rounded up,
// and an interstitial 1, from 0.8. At 5 the close button appears; the interstitial's countdown
// goes, while the rewarded one runs on until 15.
void HouseAdOverlay::SetElapsed(float elapsed) {
    const float left = std::max(0.f, _seconds - elapsed);
    // Once shown, the close button stays for the rest of the showing, whatever time is passed
    // next.
    _closeShown = _closeShown || elapsed >= _closeDelay;
    const bool canClose = _closeShown;
    _close->gameObject().SetActive(canClose);
    // Rewarded: the seconds to the reward; interstitial: the seconds to the close control.
    _countdown->gameObject().SetActive(_rewarded ? left > 0 : !canClose);
    const float shown = _rewarded ? left : std::max(0.f, _closeDelay - elapsed);
    char digits[16];
    const auto [end, ec] =
        std::to_chars(digits, digits + sizeof(digits), static_cast<int>(std::ceil(shown)));
    if (ec == std::errc{}) _countdown->text.assign(digits, end);
    // The close button takes up the countdown's corner, so the number moves 130 down to stay clear
    // of it.
    if (canClose) _countdown->rectTransform()->anchoredPosition = {-100, -220};
    // Half of the time gives a width of 360 out of 720; the clamp holds the bar at full width
    // after the end.
    if (_rewarded) _bar->sizeDelta.x = kBarWidth * std::clamp(elapsed / _seconds, 0.f, 1.f);
}

bool HouseAdOverlay::closeVisible() const {
    return _closeShown;
}

}  // namespace game
