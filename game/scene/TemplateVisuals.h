#pragma once

#include "engine/math/Math.h"

namespace engine {
class GameObject;
}

namespace game {

struct BoardLayout;
struct CubeLook;
struct EffectLook;

// The drawing side of the content's templates: meshes, materials and particles. Everything
// here only holds data until a renderer draws it; headless runs build the same objects.
enum class CubeFace { Numbered, Dynamite, Joker, AdCube };
// The text on a special cube's faces ("TNT", ...); empty for a numbered one.
const char* CubeFaceText(CubeFace face);

// A cube's body and, on the "Trail" child, its ribbon. Numbered cubes show their label.
void AddCubeVisuals(engine::GameObject& cube, const CubeLook& look, CubeFace face, bool trail);
void AddCoinVisuals(engine::GameObject& model, const CubeLook& look);
// Floor, borders and the lose line; the floor and borders follow the board's Board colours.
void AddBoardVisuals(engine::GameObject& board, const BoardLayout& layout);
void AddAimingMarkerVisuals(engine::GameObject& line);
void AddEffectVisuals(engine::GameObject& effect, const EffectLook& look, engine::Color color);
void AddScoreFlyVisuals(engine::GameObject& root);

}  // namespace game
