#pragma once

#include <vector>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"

namespace game {

// A short message that fades in over the game, stays a moment and fades out; it takes no
// touches, so play goes on under it.
class Toast : public engine::Component {
public:
    static constexpr float kFadeIn = 0.2f;
    static constexpr float kHold = 1.4f;
    static constexpr float kFadeOut = 0.4f;

    // What fades, each back to the alpha it was built with.
    std::vector<engine::Handle<engine::Graphic>> graphics;

    void Show();

protected:
    void Awake() override;

private:
    engine::Coroutine Run();
    std::vector<float> _alphas;
};

}  // namespace game
