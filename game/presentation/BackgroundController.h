#pragma once

#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "engine/math/Math.h"
#include "engine/ui/Ui.h"

namespace engine {
class Texture;
}

namespace game {

// The picture behind the board, on a canvas drawn behind the 3D scene: sized to cover the
// whole canvas keeping its aspect (it overflows on one axis), and fitted again when the
// screen changes shape.
class BackgroundController : public engine::Component {
public:
    engine::Handle<engine::Canvas> _parentCanvas;
    engine::Handle<engine::Image> _backgroundImage;

    // The picture at a content path; empty or unreadable: no picture, and the sky shows.
    void SetBackground(const std::string& picture);
    void SetBackground(std::shared_ptr<engine::Texture> sprite);
    // The content path last shown; empty for none or a picture given directly.
    const std::string& picture() const { return _picture; }

    // The size that covers a canvas of `canvas` with a picture of that aspect (height / width).
    static engine::Vector2 CoverSize(engine::Vector2 canvas, float aspect);

protected:
    void LateUpdate() override;

private:
    void ShowPicture(std::shared_ptr<engine::Texture> sprite);
    void Fit();
    engine::Vector2 _fittedFor;
    std::string _picture;
};

}  // namespace game
