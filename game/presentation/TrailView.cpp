/*
 * Copies the trail's emitting flag to the ribbon at each LateUpdate, once both pointers are set.
 */
#include "game/presentation/TrailView.h"

#include "engine/render/Render.h"
#include "game/gameplay/Trail.h"

namespace game {

void TrailView::LateUpdate() {
    if (trail && ribbon) ribbon->emitting = trail->emitting;
}

}  // namespace game
