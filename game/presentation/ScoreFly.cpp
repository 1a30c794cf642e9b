/*
 * Drives one pooled score number. The spawner sets home, gives it a picture and calls Jump; the
 * end of that tween hands the object back to its pool, while LateUpdate keeps it turned with the
 * camera.
 */
#include "game/presentation/ScoreFly.h"

#include "engine/core/Core.h"
#include "engine/pool/Pool.h"
#include "engine/render/Render.h"
#include "engine/tween/Tween.h"

namespace game {

void ScoreFly::SetText(const std::shared_ptr<engine::Material>& amount) {
    if (!_filter) return;
    _filter->sharedMaterial = amount;
    if (amount && amount->mainTexture) {
        const auto& t = *amount->mainTexture;
        // At 80 pixels to a unit, a 160 by 80 picture is shown 2 units wide and 1 high.
        _filter->transform().SetLocalScale({static_cast<float>(t.width()) / kPixelsPerUnit,
                                            static_cast<float>(t.height()) / kPixelsPerUnit, 1});
    }
}

void ScoreFly::Jump() {
    engine::Tweens::MoveY(transform(), kJumpHeight, kJumpDuration)
        .SetEase(engine::Ease::OutBounce)
        .OnComplete([this] { OnJumpComplete(); });
}

void ScoreFly::OnJumpComplete() {
    if (home) home->Despawn("score_fly", gameObject());
}

void ScoreFly::LateUpdate() {
    if (const engine::Camera* cam = engine::Camera::main())
        transform().SetRotation(cam->transform().rotation());
}

}  // namespace game
