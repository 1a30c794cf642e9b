#include "game/presentation/FaceWarmer.h"

#include "engine/render/Render.h"
#include "game/presentation/VisualAssets.h"

namespace game {

void FaceWarmer::Update() {
    if (!_skippedFirst) {
        _skippedFirst = true;
        return;
    }
    if (_next == 0) VisualAssets::CoinMesh();
    if (_next < faces.size()) {
        const Face& f = faces[_next++];
        const auto material = VisualAssets::FaceMaterial(f.text, f.background, f.textColor);
        // A drawn run paints it now too; a headless one never draws it, so it stays unpainted.
        if (material && material->mainTexture && scene().GetSystem<engine::Renderer>())
            material->mainTexture->pixels();
    }
    if (_next >= faces.size()) {
        faces = {};
        SetEnabled(false);
    }
}

}  // namespace game
