#pragma once

#include <string>
#include <vector>

#include "tools/shopart/Picture.h"

namespace shopart {

// One look of the shop: a background and a board (floor texture and border colour) that
// belong together as a set.
struct Look {
    std::string name;        // file names: <name>.png in each folder
    std::string background;  // catalogue identifiers
    std::string board;
    std::string set;
    Rgba border;  // the board's walls
    Rgba accent;  // frames of its tiles
};

const std::vector<Look>& Looks();

constexpr int kBackgroundWidth = 720, kBackgroundHeight = 1280;
// The floor is 6 units wide and 15.5 long; its picture keeps that shape.
constexpr int kFloorWidth = 320, kFloorHeight = 826;

Picture Background(const Look& look);
Picture Floor(const Look& look);

}  // namespace shopart
