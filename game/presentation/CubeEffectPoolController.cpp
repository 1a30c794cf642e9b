/*
 * Copies the target's position each frame while there is a target, and clears it at the end, so a
 * reused effect does not follow an old cube.
 */
#include "game/presentation/CubeEffectPoolController.h"

#include "engine/core/Core.h"

namespace game {

void CubeEffectPoolController::Update() {
    if (engine::Transform* t = target.Get()) transform().SetPosition(t->position());
}

void CubeEffectPoolController::OnParticleSystemStopped() {
    target.Reset();
    if (engine::ObjectPool* p = pool.Get())
        p->Despawn(gameObject());
    else if (!_pooled)
        engine::Destroy(&gameObject());  // nothing would ever take it back
}

}  // namespace game
