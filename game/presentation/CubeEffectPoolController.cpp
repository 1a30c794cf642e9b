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
    else
        engine::Destroy(&gameObject());  // made without a pool: nothing takes it back
}

}  // namespace game
