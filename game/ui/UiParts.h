#pragma once

#include <cstdint>
#include <string>

#include "engine/ui/Ui.h"
#include "game/ui/UiArt.h"
#include "game/ui/UiBuilder.h"

namespace game::UiParts {

// The pieces the HUD and every window are made of, so that they all look alike.

constexpr uint32_t kInk = 0x2A2350;               // dark text on the windows' cards
constexpr engine::Vector2 kWideButton{640, 170};  // a window's main button

// A pressable look: a gradient with a white outline, a soft shadow and a darker lip. The
// HUD's are a little lighter than the windows' larger buttons.
UiArt::Style HudButtonStyle(uint32_t top, uint32_t bottom, uint32_t lip);
UiArt::Style WindowButtonStyle(uint32_t top, uint32_t bottom, uint32_t lip);
// The paper of the windows' cards.
UiArt::Style CardStyle();

// A round button with a white icon on a coloured disc.
engine::Button& RoundButton(UiBuilder& b, const std::string& name, engine::Transform& parent,
                            const UiBuilder::Place& place, UiArt::Icon icon, UiArt::Style style);

// A window's wide button with its caption, and an icon before it when given; `art` receives
// the plate when asked for.
engine::Button& WideButton(UiBuilder& b, const std::string& name, engine::Transform& parent,
                           engine::Vector2 position, const std::string& key, UiArt::Style look,
                           bool withPlayIcon, engine::Image** art = nullptr,
                           engine::Vector2 size = kWideButton);

// The dimming backdrop of a window; it takes every touch, so the board below stays still.
engine::Image& Backdrop(engine::GameObject& window, engine::Color color);
// The block that holds a window's parts, laid out for designSize and scaled down to fit
// short screens.
engine::GameObject& Content(UiBuilder& b, engine::GameObject& window, engine::Vector2 position,
                            engine::Vector2 designSize);
// A card of paper; equal sizes share one picture.
engine::GameObject& Card(UiBuilder& b, const std::string& name, engine::Transform& parent,
                         engine::Vector2 position, engine::Vector2 size);
// The title on a ribbon across the card's top edge.
void TitleRibbon(UiBuilder& b, engine::GameObject& card, engine::Vector2 cardSize,
                 const std::string& key, UiArt::Style look);
// A flat label on a card, in the card's ink unless told; with the text of a key when given.
OutlinedRichLabel& InkText(UiBuilder& b, engine::GameObject& go, const std::string& key,
                           float minSize, float maxSize, uint32_t color = kInk);
// A caption that reads as a link and is a button.
engine::Button& TextLink(UiBuilder& b, const std::string& name, engine::Transform& parent,
                         const UiBuilder::Place& place, const std::string& key);

}  // namespace game::UiParts
