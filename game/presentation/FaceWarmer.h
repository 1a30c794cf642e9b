#pragma once

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/math/Math.h"

namespace game {

// Makes the shared cube faces (and the coin's mesh) ahead of need, one a frame from the second
// frame on (the renderer's idle frames paint them where something draws): the first frame
// stays quick, and a cube of a number not seen before finds its face ready instead of making
// it mid-play. Disables itself when done.
class FaceWarmer : public engine::Component {
public:
    struct Face {
        std::string text;
        engine::Color background, textColor;
    };
    std::vector<Face> faces;

protected:
    void Update() override;

private:
    std::size_t _next = 0;
    bool _skippedFirst = false;
};

}  // namespace game
