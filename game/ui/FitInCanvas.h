#pragma once

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"

namespace game {

// Scales its object down so that a block laid out for designSize fits the canvas it is on
// (windows on short landscape screens); never up.
class FitInCanvas : public engine::Component {
public:
    engine::Vector2 designSize{1000, 1700};

protected:
    void LateUpdate() override {
        engine::RectTransform* rt = GetComponent<engine::RectTransform>();
        engine::Canvas* canvas = rt ? rt->rootCanvas() : nullptr;
        if (!canvas) return;
        const engine::Vector2 room = canvas->canvasSize();
        const float s = std::min({1.f, room.x / designSize.x, room.y / designSize.y});
        if (transform().localScale().x != s) transform().SetLocalScale({s, s, s});
    }
};

}  // namespace game
