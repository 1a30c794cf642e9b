#pragma once

#include "engine/core/Core.h"

namespace game {

class BackgroundController;
class GameController;
class UiController;
struct GameContent;

// The templates of the shop's four kinds of tile.
struct ShopTileTemplates {
    engine::Template single, set, pack, offer;
};
const ShopTileTemplates& ShopTiles();

// The canvas behind the 3D scene with the background picture and its controller.
BackgroundController& BuildBackground(engine::Scene& scene);
// The shop controller with the content's catalogue, its windows on the windows canvas, and
// the window manager's hook that opens it. Without a catalogue there is no shop: the HUD's
// button does nothing. The shop shows its items on the game's level and reports with it.
void BuildShop(engine::Scene& scene, const GameContent& content, GameController& game,
               UiController& ui, BackgroundController& background);

}  // namespace game
