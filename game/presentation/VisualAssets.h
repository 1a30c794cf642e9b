#pragma once

#include <memory>
#include <string_view>

#include "engine/math/Math.h"
#include "engine/render/Render.h"

namespace game {

// Meshes, face textures and materials the game's objects share. Shared renderers with one mesh
// and a face texture draw as one instanced call, so every cube of a number takes the same
// material. All of it lives on the CPU: headless runs build it and never upload it.
namespace VisualAssets {

std::shared_ptr<engine::Mesh> CubeMesh();  // bevelled unit cube
std::shared_ptr<engine::Mesh> BoxMesh();
std::shared_ptr<engine::Mesh> QuadMesh();
std::shared_ptr<engine::Mesh> PlaneMesh();  // a unit square facing up, for pictures on floors
// A unit-diameter disc of unit thickness along z, so it stands like a wheel and spins about y.
std::shared_ptr<engine::Mesh> CoinMesh();

// One material per face text and colours: the text centred on the background colour.
std::shared_ptr<engine::Material> FaceMaterial(std::string_view text, engine::Color background,
                                               engine::Color textColor);
// A plain material of a colour; `lit` false shows it at full colour.
std::shared_ptr<engine::Material> ColorMaterial(engine::Color color, bool lit = true,
                                                bool transparent = false);
// The aiming marker's dashed strip, white with transparent gaps along its length.
std::shared_ptr<engine::Texture> DashTexture();
// The aiming line's unlit, see-through dashes, one material for every level's line.
std::shared_ptr<engine::Material> DashMaterial();

}  // namespace VisualAssets

}  // namespace game
