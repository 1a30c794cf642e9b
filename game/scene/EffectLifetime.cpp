/*
 * Each enabling starts a fresh timer of lifetime and disabling cancels it, so an effect switched
 * off early is not ended later by a leftover call.
 */
#include "game/scene/EffectLifetime.h"

#include "engine/core/Core.h"
#include "game/presentation/CubeEffectPoolController.h"

namespace game {

void EffectLifetime::OnEnable() {
    Invoke(&EffectLifetime::Finished, lifetime);
}

void EffectLifetime::OnDisable() {
    CancelInvoke(&EffectLifetime::Finished);
}

void EffectLifetime::Finished() {
    if (auto* pooled = GetComponent<CubeEffectPoolController>())
        pooled->OnParticleSystemStopped();
    else
        engine::Destroy(&gameObject());
}

}  // namespace game
