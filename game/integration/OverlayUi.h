#pragma once

#include <string>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"

namespace game {

// Small builders for the integration package's own screens (house advertisements, the
// banner, the leaderboard, the mediation debugger), laid out at the 1080 × 1920 reference.
namespace OverlayUi {

// A screen-filling root canvas drawn above the game's at this sorting order.
engine::GameObject& MakeCanvas(engine::Scene& scene, const std::string& name, int sortingOrder);
// A rectangle under parent, anchored between anchorMin and anchorMax, offset and sized like
// a rect transform.
engine::RectTransform& MakeRect(engine::GameObject& parent, const std::string& name,
                                engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                engine::Vector2 position, engine::Vector2 size);
engine::Image& MakeImage(engine::GameObject& parent, const std::string& name,
                         engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                         engine::Vector2 position, engine::Vector2 size, engine::Color color);
// A centred, best-fit label filling its rectangle; it takes no touches.
engine::Label& MakeLabel(engine::GameObject& parent, const std::string& name,
                         engine::Vector2 position, engine::Vector2 size, const std::string& text,
                         int maxSize, engine::Color color);
// A button on a coloured plate with a caption.
engine::Button& MakeButton(engine::GameObject& parent, const std::string& name,
                           engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                           engine::Color plate, const std::string& caption);

// A localised text of the device's language.
std::string Text(const std::string& key);

}  // namespace OverlayUi

}  // namespace game
