#pragma once

#include <memory>
#include <string>

#include "engine/math/Math.h"

namespace engine {
class Texture;
}

namespace game {

// The game's shipped pictures (backgrounds, board floors, shop tiles), named by their path in
// the content folder. Each is read on first use (its pixels decoded when first
// needed) and shared afterwards, process-wide.
namespace Pictures {

// Where the paths start; the scene sets it from the content it loaded.
void SetContentDirectory(const std::string& directory);
// The picture at a content path, or null when the path is empty or the file cannot be read
// (logged once per path).
std::shared_ptr<engine::Texture> Get(const std::string& path);
// The picture's mean colour, for surfaces that show it from afar; white without a picture.
engine::Color MeanColor(const std::shared_ptr<engine::Texture>& picture);

}  // namespace Pictures

}  // namespace game
