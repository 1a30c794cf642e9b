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
// Reads again every picture handed out so far and puts pixels that changed into the same
// texture (when the size is the same; else it stays as it was): the browser's page ships
// stand-ins of the shop's pictures first and the real files a little later. Returns how
// many pictures changed.
int Refresh();
// The picture's mean colour, for surfaces that show it from afar; white without a picture.
engine::Color MeanColor(const std::shared_ptr<engine::Texture>& picture);

}  // namespace Pictures

}  // namespace game
