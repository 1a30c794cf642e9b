#pragma once

#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"

namespace game {

class EventsController;

// On a button that starts a rewarded advertisement: the button can be tapped only while one
// is ready, and is drawn grey meanwhile.
class RewardedAdButton : public engine::Component {
public:
    std::vector<engine::Handle<engine::Image>> _imagesToGrayscale;
    std::shared_ptr<const engine::UiMaterial> _grayscaleMaterial = engine::UiMaterial::Grayscale();
    engine::Handle<engine::Button> _button;
    // Where the advertisement's ready state comes from.
    EventsController* bus = nullptr;

    void UpdateButtonState(bool isAdReady);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::ListenerId _listener = 0;
};

}  // namespace game
