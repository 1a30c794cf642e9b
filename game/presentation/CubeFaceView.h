#pragma once

#include <string>

#include "engine/core/Core.h"
#include "engine/math/Math.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class CubeLabels;

// Shows a numbered cube's label on all its faces: the renderer takes the shared face material
// of the label's text in the cube's colours, so cubes of one number draw together.
class CubeFaceView : public engine::Component {
public:
    engine::Color background{1, 1, 1};
    engine::Color textColor{1, 1, 1};
    engine::MeshRenderer* body = nullptr;
    CubeLabels* labels = nullptr;

    // Puts the face of `text` on the body now.
    void Show(const std::string& text);
    const std::string& shownText() const { return _shown; }

protected:
    void LateUpdate() override;

private:
    std::string _shown;
};

}  // namespace game
