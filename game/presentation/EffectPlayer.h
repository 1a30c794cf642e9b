#pragma once

#include <vector>

#include "engine/core/Core.h"

namespace engine {
class ParticleSystem;
}

namespace game {

// Plays an effect's particle systems each time the effect object is enabled (a pooled effect
// is enabled again on every spawn) and ends the effect once all of them have stopped: a
// pooled merge effect goes back to its pool, any other effect is destroyed. `maxLifetime`
// ends it regardless, so an effect can never linger.
class EffectPlayer : public engine::Component {
public:
    std::vector<engine::ParticleSystem*> systems;
    float maxLifetime = 5;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Finished();
    bool _running = false;
};

}  // namespace game
