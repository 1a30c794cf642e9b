#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/math/Math.h"

namespace engine {
class MeshRenderer;
class Texture;
}  // namespace engine

namespace game {

class Board;

// Paints the board in the look its Board holds, whenever the shop changes it: the floor's
// picture on its top (or its plain colour), the walls in the border colour with a lighter rim.
class BoardView : public engine::Component {
public:
    Board* board = nullptr;
    engine::MeshRenderer* floor = nullptr;     // the slab: its sides, and its top without a picture
    engine::MeshRenderer* floorTop = nullptr;  // the picture, on a plane over the slab
    std::vector<engine::MeshRenderer*> borders;
    std::vector<engine::MeshRenderer*> rims;

    static constexpr float kRimLighten = 0.45f;

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    void Apply();
    void ColourSides();
    engine::Color _floor{-1, -1, -1, -1};
    engine::Color _borders{-1, -1, -1, -1};
    std::string _texture;
    std::shared_ptr<engine::Texture> _picture;
    bool _applied = false;
    bool _sidesPending = false;
};

}  // namespace game
