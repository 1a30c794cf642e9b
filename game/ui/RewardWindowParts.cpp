/*
 * Holds the pieces that reward windows share: colouring a milestone cube, the entrance tweens and
 * access to the ad service. The functions keep no state of their own. Both tween helpers first
 * kill what runs on their target and reset its start value, so a window shown again begins its
 * entrance afresh.
 */
#include "game/ui/RewardWindowParts.h"

#include <string>

#include "game/integration/IntegrationSubsystem.h"

namespace game {

engine::Color StepColor(const std::vector<engine::Color>& colors, int step) {
    if (colors.empty()) return {1, 1, 1, 1};
    const int n = static_cast<int>(colors.size());
    // The remainder in C++ keeps the sign of step, so n is added and the remainder taken again.
    // With 4 colours, step 5 gives index 1, and step -1 gives -1, then 3.
    return colors[static_cast<std::size_t>(((step % n) + n) % n)];
}

void ShowMilestoneCube(int cubeNumber, int step, engine::RichLabel* numberText,
                       const std::vector<engine::Color>& numberColors, engine::Image* face,
                       engine::Image* glow, const std::vector<engine::Color>& faceColors) {
    if (numberText) {
        numberText->text = std::to_string(cubeNumber);
        numberText->color = StepColor(numberColors, step);
    }
    for (engine::Image* image : {face, glow})
        if (image) {
            // The palette colour brings its own alpha, which would otherwise replace the image's,
            // such as a faint glow's.
            const float alpha = image->color.a;
            image->color = StepColor(faceColors, step);
            image->color.a = alpha;
        }
}

void PopIn(engine::Transform& transform, float duration, std::function<void()> done) {
    engine::Tweens::KillByTarget(transform);
    transform.SetLocalScale({0.1f, 0.1f, 0.1f});
    engine::Tween t =
        engine::Tweens::Scale(transform, 1, duration).SetEase(engine::Ease::OutBounce);
    // An empty function is not attached, so a caller without a follow-up can leave it out.
    if (done) t.OnComplete(std::move(done));
}

void FadeInBackdrop(engine::Image& backdrop, float alpha, float duration) {
    engine::Tweens::KillByTarget(backdrop);
    backdrop.color.a = 0;
    engine::UiTweens::Fade(backdrop, alpha, duration);
}

IAdsService* RewardAds() {
    IntegrationSubsystem* integration = IntegrationSubsystem::Instance;
    return integration ? integration->AdsService : nullptr;
}

bool AdIsRunning() {
    IAdsService* ads = RewardAds();
    // Without an ad service the answer is false, so callers need no null check.
    return ads && ads->IsAdRunning();
}

}  // namespace game
