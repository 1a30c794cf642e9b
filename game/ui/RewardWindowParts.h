#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"
#include "game/gameplay/ItemConfig.h"

namespace engine {
class Texture;
}

namespace game {

class IAdsService;

// The pictures of the two booster kinds, for the windows that offer boosters (scene data).
struct BoosterIcons {
    std::shared_ptr<engine::Texture> bomb;
    std::shared_ptr<engine::Texture> heart;

    const std::shared_ptr<engine::Texture>& For(ItemType type) const {
        return type == ItemType::Heart ? heart : bomb;
    }
};

// colors[step mod n], white when there are none.
engine::Color StepColor(const std::vector<engine::Color>& colors, int step);

// The new cube of a milestone window at its step: the number in its colour on the face in its
// colour, the glow behind tinted like the face. Each image keeps its alpha.
void ShowMilestoneCube(int cubeNumber, int step, engine::RichLabel* numberText,
                       const std::vector<engine::Color>& numberColors, engine::Image* face,
                       engine::Image* glow, const std::vector<engine::Color>& faceColors);

// Grows the transform from a tenth of its size to full size with a bounce; `done` runs at the
// end unless the tween is killed first.
void PopIn(engine::Transform& transform, float duration, std::function<void()> done = nullptr);

// Fades the backdrop from clear to `alpha`, its colour kept.
void FadeInBackdrop(engine::Image& backdrop, float alpha, float duration);

// The game's ad service, null when there is none (no settings record, a bare scene).
IAdsService* RewardAds();
bool AdIsRunning();

}  // namespace game
