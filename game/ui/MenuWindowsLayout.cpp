/*
 * Builds the main menu, the terms prompt and the exit question in code. Each builder stretches a
 * root over the canvas, adds the window component and a backdrop, lays out a content area, stores
 * the buttons in the window's handles and returns the window inactive. The main menu binds its
 * clicks through those handles in its own Awake, so nothing is wired here. The menu and the terms
 * prompt are given the game, while the exit window gets only the event bus.
 */
#include "game/localisation/LocalizedItem.h"
#include "game/ui/ExitWindow.h"
#include "game/ui/MainMenuWindow.h"
#include "game/ui/PrivacyWindowController.h"
#include "game/ui/UiBuilder.h"
#include "game/ui/UiParts.h"
#include "game/ui/WindowLayouts.h"

namespace game {

using engine::Vector2;
using UiArt::Hex;
using UiArt::Icon;

namespace {

// Used by the two prompts; the main menu takes the same colour at alpha 0.35, which lets more of
// the scene through.
constexpr engine::Color kBackdrop{0.07f, 0.04f, 0.18f, 0.6f};

// Shared by Play, Accept and the exit window's No, so green marks the answer that stays with the
// game.
UiArt::Style Green() {
    return UiParts::WindowButtonStyle(0x7BEA8F, 0x1FA544, 0x12702D);
}

// One cube of the logo: a rounded block with its number (every one in the same colours).
void LogoCube(UiBuilder& b, engine::Transform& parent, const std::string& name, Vector2 at,
              float side, uint32_t top, uint32_t bottom, const char* number) {
    // Nearly everything scales with side: 250 gives a lip of 20, a label box of 200 by 175 and an
    // outline of 10. The shadow's blur and offset are fixed, so they would need changing for a
    // much smaller cube.
    engine::GameObject& go = b.Node(name, parent, UiBuilder::Centered(at, {side, side}));
    UiArt::Style s = UiParts::HudButtonStyle(top, bottom, 0);
    s.lip = side * 0.08f;
    s.lipColor = Hex(bottom);
    // The lip is the bottom colour darkened to 70 percent, so a channel of 0.5 becomes 0.35.
    s.lipColor = {s.lipColor.r * 0.7f, s.lipColor.g * 0.7f, s.lipColor.b * 0.7f, 1};
    s.shadowBlur = 24;
    s.shadowOffset = 18;
    b.Art(go, UiArt::RoundedPanel("logoCube", {side, side}, side * 0.2f, s));
    engine::GameObject& text = b.Node(name + "Text", go.transform(),
                                      UiBuilder::Centered({0, 4}, {side * 0.8f, side * 0.7f}));
    auto& label = b.Text(text, 40, side * 0.6f);
    label.outlineWidth = side * 0.04f;
    label.text = number;
}

}  // namespace

MainMenuWindow& BuildMainMenuWindow(UiBuilder& b, engine::GameObject& canvas) {
    engine::GameObject& go = b.Fill("MainMenuWindow", canvas.transform());
    auto& window = go.AddComponent<MainMenuWindow>();
    // The click handlers skip their work while these pointers are null, so both are needed for the
    // menu to respond.
    window.game = b.game;
    window.windows = b.windows;
    UiParts::Backdrop(go, {0.07f, 0.04f, 0.18f, 0.35f});
    engine::GameObject& content = UiParts::Content(b, go, {0, 0}, {1000, 1750});
    engine::Transform& root = content.transform();

    // The logo: two equal cubes in the colour of the 2s, about to merge, and the name of the
    // game, which is not translated.
    LogoCube(b, root, "LogoCubeLeft", {-150, 470}, 250, 0xF8D06A, 0xE0A92E, "2");
    // Centres 300 apart and sides of 250 leave a gap of 50 between the cubes.
    LogoCube(b, root, "LogoCubeRight", {150, 470}, 250, 0xF8D06A, 0xE0A92E, "2");
    engine::GameObject& title =
        b.Node("GameTitle", root, UiBuilder::Centered({0, 210}, {900, 220}));
    auto& name = b.Text(title, 60, 190);
    name.outlineWidth = 9;
    name.shadowOffset = {0, -12};
    name.text = "Twofold";

    window.playButton =
        &UiParts::WideButton(b, "Play", root, {0, -120}, "MAIN_MENU_PLAY", Green(), true);

    // Settings and leaderboard under it, each with its caption.
    auto roundWithCaption = [&](const std::string& nodeName, float x, Icon icon, UiArt::Style style,
                                const std::string& key) {
        // Only x differs between the two buttons. The button ends at y -505 and its caption begins
        // at -520, so 15 units separate them.
        engine::Button& button = UiParts::RoundButton(
            b, nodeName, root, UiBuilder::Centered({x, -420}, {170, 170}), icon, style);
        engine::GameObject& caption =
            b.Node(nodeName + "Caption", root, UiBuilder::Centered({x, -560}, {320, 80}));
        b.LocalizedText(caption, key, 22, 46);
        return &button;
    };
    // At x -180 and 180 the captions, each 320 wide, stay 40 units apart; a wider caption needs a
    // larger x.
    window.settingsButton =
        roundWithCaption("MenuSettings", -180, Icon::Settings,
                         UiParts::HudButtonStyle(0xA98BFF, 0x6A43E0, 0x4527A0), "SETTINGS");
    window.highscroesButton =
        roundWithCaption("MenuLeaderboard", 180, Icon::Leaderboard,
                         UiParts::HudButtonStyle(0x5EE6D6, 0x14A99A, 0x0B7065), "LEADERBOARD");
    // MenuFlow activates the window when showMainMenu is raised.
    go.SetActive(false);
    return window;
}

PrivacyWindowController& BuildPrivacyWindow(UiBuilder& b, engine::GameObject& canvas) {
    constexpr Vector2 kCard{860, 820};  // the lose window's card
    engine::GameObject& go = b.Fill("PrivacyWindow", canvas.transform());
    auto& window = go.AddComponent<PrivacyWindowController>();
    window.game = b.game;
    UiParts::Backdrop(go, kBackdrop);
    engine::GameObject& content = UiParts::Content(b, go, {0, 0}, {1000, 1750});
    engine::GameObject& card =
        UiParts::Card(b, "PrivacyCard", content.transform(), {0, 120}, kCard);
    UiParts::TitleRibbon(b, card, kCard, "PRIVACY_WINDOW_TITLE",
                         UiParts::WindowButtonStyle(0xA98BFF, 0x6A43E0, 0x4527A0));

    engine::GameObject& text =
        b.Node("PrivacyText", card.transform(), UiBuilder::Centered({0, 150}, {740, 300}));
    UiParts::InkText(b, text, "PRIVACY_WINDOW_TEXT", 26, 56);

    window.tosButton =
        &UiParts::TextLink(b, "TosLink", card.transform(), UiBuilder::Centered({0, -90}, {680, 90}),
                           "PRIVACY_WINDOW_TOS");
    // The links are 90 high and 130 apart, which leaves 40 units between them to keep a tap on one
    // from landing on the other.
    window.privacyButton =
        &UiParts::TextLink(b, "PrivacyLink", card.transform(),
                           UiBuilder::Centered({0, -220}, {680, 90}), "PRIVACY_WINDOW_PRIVACY");
    // Placed from the card's lower edge: 120 - 410 = -290, and 140 further down is -430. A new
    // card height moves the button along, but the 120 repeats the card's own y and has to change
    // with it.
    window.okButton =
        &UiParts::WideButton(b, "Accept", content.transform(), {0, 120 - kCard.y * 0.5f - 140},
                             "PRIVACY_WINDOW_ACCEPT", Green(), false);
    go.SetActive(false);
    return window;
}

ExitWindow& BuildExitWindow(UiBuilder& b, engine::GameObject& canvas) {
    constexpr Vector2 kCard{860, 600};
    // Two answers 340 wide at x -190 and 190 leave 40 units between them and end at 360, inside
    // the card's half width of 430.
    constexpr Vector2 kAnswer{340, 150};
    engine::GameObject& go = b.Fill("ExitWindow", canvas.transform());
    auto& window = go.AddComponent<ExitWindow>();
    window.bus = b.bus();
    UiParts::Backdrop(go, kBackdrop);
    engine::GameObject& content = UiParts::Content(b, go, {0, 0}, {1000, 1750});
    engine::GameObject& card = UiParts::Card(b, "ExitCard", content.transform(), {0, 60}, kCard);
    UiParts::TitleRibbon(b, card, kCard, "EXIT_WINDOW_TITLE",
                         UiParts::WindowButtonStyle(0xFF8A80, 0xE53959, 0xA3173A));

    engine::GameObject& text =
        b.Node("ExitText", card.transform(), UiBuilder::Centered({0, 70}, {720, 160}));
    UiParts::InkText(b, text, "EXIT_WINDOW_TEXT", 26, 56);

    // Both answers are children of the card, unlike Accept, which hangs below its own. They span y
    // -225 to -75, between the text that ends at -10 and the card's edge at -300.
    window.yesButton = &UiParts::WideButton(
        b, "ExitYes", card.transform(), {-190, -150}, "YES",
        UiParts::WindowButtonStyle(0xFFC35C, 0xFF8A1F, 0xC25A00), false, nullptr, kAnswer);
    window.noButton = &UiParts::WideButton(b, "ExitNo", card.transform(), {190, -150}, "NO",
                                           Green(), false, nullptr, kAnswer);
    go.SetActive(false);
    return window;
}

}  // namespace game
