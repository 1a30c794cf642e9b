#pragma once

#include <vector>

#include "tools/shopart/Looks.h"

namespace shopart {

constexpr int kTileSize = 320;  // background and board tiles, square
constexpr int kSetTileWidth = 480, kSetTileHeight = 320;
constexpr int kPackTileWidth = 720, kPackTileHeight = 320;

// A background's tile: the middle of the picture with rounded corners.
Picture BackgroundTile(const Picture& background);
// A board's tile: the board seen from the player's end on a soft backdrop.
Picture BoardTile(const Picture& floor, const Look& look);
// A set: its background with its board in front; wide for its tile, square for pack previews.
Picture SetTile(const Picture& background, const Picture& floor, const Look& look, int width,
                int height);
// A pack: a ribbon of colour with its sets side by side; `rays` for the special offer.
Picture PackTile(const std::vector<Picture>& sets, Rgba top, Rgba bottom, bool rays);

}  // namespace shopart
