/*
 * Builds the two settings windows in code, the one over a level and the one of the main menu. Both
 * start from Frame, which makes the backdrop, the content area and the card with its ribbon, then
 * add the shared switch rows and an OK button under the card; they differ in where the rows start
 * and in the other buttons. Positions are centre offsets in the parent with y up, and each window
 * is returned inactive, with its component's handles filled in.
 */
#include "game/localisation/LocalizedItem.h"
#include "game/ui/SettingsMainMenuWindow.h"
#include "game/ui/SettingsWindow.h"
#include "game/ui/SwitchLook.h"
#include "game/ui/UiBuilder.h"
#include "game/ui/UiParts.h"
#include "game/ui/WindowLayouts.h"

namespace game {

using engine::Vector2;
using UiArt::Hex;
using UiArt::Icon;

namespace {

constexpr Vector2 kRow{760, 120};
constexpr Vector2 kSwitch{176, 92};
// Rows are 120 high, so a step of 140 leaves 20 between them.
constexpr float kRowStep = 140;
constexpr Vector2 kButton{340, 150};  // as the exit prompt's answers
constexpr engine::Color kBackdrop{0.07f, 0.04f, 0.18f, 0.6f};

UiArt::Style Violet() {
    return UiParts::WindowButtonStyle(0xA98BFF, 0x6A43E0, 0x4527A0);
}

// One switch row: an icon on a disc, the caption, and a switch that shows on or off. The
// whole row is the toggle, so a tap on the caption switches too.
engine::Toggle& SwitchRow(UiBuilder& b, const std::string& name, engine::Transform& parent, float y,
                          Icon icon, const std::string& key, uint32_t iconTop,
                          uint32_t iconBottom) {
    engine::GameObject& row = b.Node(name, parent, UiBuilder::Centered({0, y}, kRow));
    UiArt::Style plate;
    plate.top = Hex(0xF3F4FF);
    plate.bottom = Hex(0xE4E7FB);
    plate.outline = Hex(0xD2D6F3);
    plate.outlineWidth = 3;
    // The key names a cached picture: all rows share one plate, so its size and style must stay
    // the same for every row.
    engine::Image& back = b.Art(row, UiArt::RoundedPanel("settingsRow", kRow, 40, plate), true);

    UiArt::Style disc = UiParts::HudButtonStyle(iconTop, iconBottom, 0);
    disc.lip = 0;
    disc.shadowBlur = 6;
    disc.shadowOffset = 4;
    engine::GameObject& badge = b.Node(name + "Badge", row.transform(),
                                       UiBuilder::Centered({-kRow.x * 0.5f + 76, 0}, {104, 104}));
    // The key carries the row's name because the colours differ; under a shared key the first disc
    // made would serve all rows.
    b.Art(badge, UiArt::Disc(name + "Badge", 104, disc));
    engine::GameObject& mark =
        b.Node(name + "Icon", badge.transform(), UiBuilder::Centered({0, 2}, {72, 72}));
    b.Art(mark, UiArt::IconPicture(icon, 72));

    // The caption runs from the badge to the switch, with a gap on either side.
    engine::GameObject& caption =
        b.Node(name + "Text", row.transform(), UiBuilder::Centered({-44, 2}, {376, kRow.y - 30}));
    // The caption's box spans -232 to 144; the badge ends at -252 and the switch starts at 172, so
    // the gaps are 20 and 28.
    auto& label = UiParts::InkText(b, caption, key, 24, 56);
    label.alignment = engine::TextAnchor::MiddleLeft;

    // The switch: a grey track, the green one over it while on, and the knob.
    engine::GameObject& track = b.Node(name + "Switch", row.transform(),
                                       UiBuilder::Centered({kRow.x * 0.5f - 120, 0}, kSwitch));
    UiArt::Style off;
    off.top = Hex(0xB9BED8);
    off.bottom = Hex(0xA3A9C9);
    off.outline = Hex(0xFFFFFF);
    off.outlineWidth = 5;
    b.Art(track, UiArt::RoundedPanel("switchOff", kSwitch, kSwitch.y * 0.5f, off));
    // Copied from the off style so that both tracks have the same outline.
    UiArt::Style on = off;
    on.top = Hex(0x7BEA8F);
    on.bottom = Hex(0x22A845);
    on.gloss = 0.3f;
    engine::Image& onTrack =
        b.Art(track, UiArt::RoundedPanel("switchOn", kSwitch, kSwitch.y * 0.5f, on));
    engine::GameObject& knob =
        b.Node(name + "Knob", track.transform(), UiBuilder::Centered({}, {72, 72}));
    UiArt::Style white;
    white.top = Hex(0xFFFFFF);
    white.bottom = Hex(0xE6E9F5);
    white.shadowBlur = 5;
    white.shadowOffset = 3;
    b.Art(knob, UiArt::Disc("switchKnob", 72, white));

    auto& toggle = row.AddComponent<engine::Toggle>();
    toggle.targetGraphic = &back;
    toggle.graphic = &onTrack;
    auto& look = row.AddComponent<SwitchLook>();
    look.toggle = &toggle;
    look.knob = knob.GetComponent<engine::RectTransform>();
    // Half the room the knob has in the track, less a rim of 8: (176 - 72) / 2 - 8 = 44, so its
    // edge stops at 44 + 36 = 80 of the track's 88.
    look.travel = (kSwitch.x - 72) * 0.5f - 8;
    return toggle;
}

// The rows of both settings windows, from the top row's height down.
void SwitchRows(UiBuilder& b, engine::Transform& card, float top, SettingsSwitches& switches) {
    switches.vibration = &SwitchRow(b, "Vibration", card, top, Icon::Vibration,
                                    "SETTINGS_VIBRATION", 0xFFB36B, 0xF0742A);
    switches.sounds = &SwitchRow(b, "Sounds", card, top - kRowStep, Icon::Sound, "SETTINGS_SOUNDS",
                                 0x6FD0FF, 0x2F7DF0);
    switches.music = &SwitchRow(b, "Music", card, top - 2 * kRowStep, Icon::Music, "SETTINGS_MUSIC",
                                0xFF8AC8, 0xE0408F);
    // The handlers and ShowStoredFlags need this; they change nothing while it is null.
    switches.game = b.game;
}

// The parts a builder still needs after Frame: the root that gets the window component, the area
// that holds the OK button, and the card that holds the rest.
struct SettingsFrame {
    engine::GameObject* window;
    engine::GameObject* content;
    engine::GameObject* card;
};

SettingsFrame Frame(UiBuilder& b, engine::GameObject& canvas, const std::string& name,
                    Vector2 card) {
    engine::GameObject& go = b.Fill(name, canvas.transform());
    UiParts::Backdrop(go, kBackdrop);
    engine::GameObject& content = UiParts::Content(b, go, {0, 0}, {1000, 1750});
    // OkButton counts from this height as well, so the 90 there has to change with it.
    const float cardY = 90;
    engine::GameObject& c = UiParts::Card(b, name + "Card", content.transform(), {0, cardY}, card);
    UiParts::TitleRibbon(b, c, card, "SETTINGS", Violet());
    return {&go, &content, &c};
}

// Sits in the content area, not on the card, with its centre 130 below the card's lower edge: for
// a card 820 high, 90 - 410 - 130 = -450. The card size must be the one given to Frame.
engine::Button& OkButton(UiBuilder& b, const SettingsFrame& f, Vector2 card) {
    return UiParts::WideButton(b, f.window->name() + "Ok", f.content->transform(),
                               {0, 90 - card.y * 0.5f - 130}, "OK",
                               UiParts::WindowButtonStyle(0x7BEA8F, 0x1FA544, 0x12702D), false);
}

}  // namespace

SettingsWindow& BuildSettingsWindow(UiBuilder& b, engine::GameObject& canvas) {
    constexpr Vector2 kCard{860, 820};  // the lose window's card
    const SettingsFrame f = Frame(b, canvas, "SettingsWindow", kCard);
    auto& window = f.window->AddComponent<SettingsWindow>();
    window.game = b.game;
    engine::Transform& card = f.card->transform();
    // Centred 36 in from the card's corner and 112 wide, the button sticks out by 20 at the top
    // and at the right.
    window.closeButton = &UiParts::RoundButton(
        b, "SettingsClose", card,
        UiBuilder::Centered({kCard.x * 0.5f - 36, kCard.y * 0.5f - 36}, {112, 112}), Icon::Close,
        UiParts::WindowButtonStyle(0xFF8A80, 0xE53959, 0xA3173A));
    // Puts the rows at 240, 100 and -40; the last ends at -100, which leaves 25 above the buttons,
    // whose top is at -125.
    SwitchRows(b, card, 240, window.switches);

    // Restart and the main menu side by side, the links under them.
    window.restartButton = &UiParts::WideButton(
        b, "Restart", card, {-185, -200}, "SETTINGS_RESTART",
        UiParts::WindowButtonStyle(0xFFC35C, 0xFF8A1F, 0xC25A00), false, nullptr, kButton);
    window.toMenuButton = &UiParts::WideButton(
        b, "ToMenu", card, {185, -200}, "SETTINGS_MAIN_MENU",
        UiParts::WindowButtonStyle(0x6FD0FF, 0x2F7DF0, 0x1B4FB0), false, nullptr, kButton);
    window.privacyPolicyButton =
        &UiParts::TextLink(b, "SettingsPrivacy", card, UiBuilder::Centered({-150, -345}, {420, 70}),
                           "SETTINGS_PRIVACY_POLICY");
    window.copyIdButton = &UiParts::TextLink(
        b, "CopyId", card, UiBuilder::Centered({230, -345}, {260, 70}), "SETTINGS_COPY_ID");
    window.okButton = &OkButton(b, f, kCard);
    f.window->SetActive(false);
    return window;
}

SettingsMainMenuWindow& BuildSettingsMainMenuWindow(UiBuilder& b, engine::GameObject& canvas) {
    constexpr Vector2 kCard{860, 820};  // the lose window's card
    const SettingsFrame f = Frame(b, canvas, "SettingsMainMenuWindow", kCard);
    auto& window = f.window->AddComponent<SettingsMainMenuWindow>();
    engine::Transform& card = f.card->transform();
    // With a single link below, the rows start lower, at 180, 40 and -100, and end at -160, above
    // the link's top at -210.
    SwitchRows(b, card, 180, window.switches);
    window.privacyPolicyButton =
        &UiParts::TextLink(b, "MenuSettingsPrivacy", card,
                           UiBuilder::Centered({0, -250}, {560, 80}), "SETTINGS_PRIVACY_POLICY");
    window.okButton = &OkButton(b, f, kCard);
    f.window->SetActive(false);
    return window;
}

}  // namespace game
