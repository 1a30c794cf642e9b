#pragma once

#include "engine/core/Component.h"

namespace game {

// Ends an effect once it has played: a pooled merge effect goes back to its pool, any other
// effect is destroyed. Stands in for the particles' own "stopped" until they are drawn.
class EffectLifetime : public engine::Component {
public:
    float lifetime = 1;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Finished();
};

}  // namespace game
