/*
 * Restarts the listed systems on enable and ends the effect by whichever comes first: Update
 * finding none alive, or the delayed call after maxLifetime. The _running flag lets only one of
 * them act.
 */
#include "game/presentation/EffectPlayer.h"

#include "engine/core/Core.h"
#include "engine/render/Render.h"
#include "game/presentation/CubeEffectPoolController.h"

namespace game {

void EffectPlayer::OnEnable() {
    for (engine::ParticleSystem* s : systems) {
        s->Clear();
        s->Play();
    }
    _running = true;
    Invoke(&EffectPlayer::Finished, maxLifetime);
}

void EffectPlayer::OnDisable() {
    _running = false;
    // A call left pending would cut short the next play of a reused effect.
    CancelInvoke(&EffectPlayer::Finished);
}

void EffectPlayer::Update() {
    if (!_running) return;
    for (const engine::ParticleSystem* s : systems)
        if (s->IsAlive()) return;
    Finished();
}

void EffectPlayer::Finished() {
    if (!_running) return;
    _running = false;
    CancelInvoke(&EffectPlayer::Finished);
    if (auto* pooled = GetComponent<CubeEffectPoolController>())
        pooled->OnParticleSystemStopped();
    else
        engine::Destroy(&gameObject());
}

}  // namespace game
