#include "game/presentation/CubeFaceView.h"

#include "engine/render/Render.h"
#include "game/gameplay/CubeLabels.h"
#include "game/presentation/VisualAssets.h"

namespace game {

void CubeFaceView::Show(const std::string& text) {
    _shown = text;
    if (body) body->sharedMaterial = VisualAssets::FaceMaterial(text, background, textColor);
}

void CubeFaceView::LateUpdate() {
    // Every face carries the same text; the first stands for all.
    if (labels && !labels->texts.empty() && labels->texts[0] != _shown) Show(labels->texts[0]);
}

}  // namespace game
