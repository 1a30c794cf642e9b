/*
 * Keeps a button and a set of images in step with whether a rewarded video is ready. Awake
 * subscribes to the bus and then sets the state once by asking the ads service; later changes
 * arrive as events, until OnDestroy unsubscribes.
 */
#include "game/ui/RewardedAdButton.h"

#include "game/gameplay/EventsController.h"
#include "game/integration/IntegrationSubsystem.h"

namespace game {

namespace {
bool RewardedReady() {
    IntegrationSubsystem* s = IntegrationSubsystem::Instance;
    return s && s->AdsService && s->AdsService->IsRewardVideoReady();
}
}  // namespace

void RewardedAdButton::Awake() {
    if (bus)
        _listener = bus->adReadyStateChanged.AddListener(
            this, [this](bool ready) { UpdateButtonState(ready); });
    // The first state is polled; a missing subsystem or ads service counts as not ready.
    UpdateButtonState(RewardedReady());
}

void RewardedAdButton::OnDestroy() {
    if (bus && _listener) bus->adReadyStateChanged.RemoveListener(_listener);
}

void RewardedAdButton::UpdateButtonState(bool isAdReady) {
    if (!_button) _button = GetComponent<engine::Button>();
    if (engine::Button* b = _button.Get()) b->SetInteractable(isAdReady);
    for (auto& h : _imagesToGrayscale)
        if (engine::Image* img = h.Get()) img->material = isAdReady ? nullptr : _grayscaleMaterial;
}

}  // namespace game
