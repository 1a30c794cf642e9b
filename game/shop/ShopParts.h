#pragma once

#include <cstdint>
#include <string>

#include "engine/ui/Ui.h"
#include "game/ui/UiArt.h"
#include "game/ui/UiBuilder.h"
#include "game/ui/UiParts.h"

namespace game {

class ShopAdButton;

// The pieces the shop's windows and tiles are made of beside the shared ones of UiParts.
namespace ShopParts {

using UiParts::kInk;

// The HUD's pressable look, its outline, shadow and lip scaled for smaller buttons.
UiArt::Style ButtonLook(uint32_t top, uint32_t bottom, uint32_t lip, float scale = 1);
// The white card of a tile or a panel.
UiArt::Style Paper();

// UiParts' round button; `iconObject` receives the icon's object.
engine::Button& RoundButton(UiBuilder& b, const std::string& name, engine::Transform& parent,
                            const UiBuilder::Place& place, UiArt::Icon icon, UiArt::Style style,
                            engine::GameObject** iconObject = nullptr);
// A pill with a caption of a text key, and an icon before it when given.
engine::Button& PillButton(UiBuilder& b, const std::string& name, engine::Transform& parent,
                           const UiBuilder::Place& place, const std::string& key,
                           UiArt::Style style, bool withIcon = false,
                           UiArt::Icon icon = UiArt::Icon::Video);
// The advertisement button: a video icon with "unlock", or with the "watched/needed" counter.
ShopAdButton& AdButton(UiBuilder& b, const std::string& name, engine::Transform& parent,
                       const UiBuilder::Place& place);
// A golden frame round a rectangle of `size`, with a check badge at its upper right corner.
engine::GameObject& Outline(UiBuilder& b, engine::Transform& parent, engine::Vector2 size,
                            float radius);

}  // namespace ShopParts

}  // namespace game
