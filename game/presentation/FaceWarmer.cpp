#include "game/presentation/FaceWarmer.h"

#include "game/presentation/VisualAssets.h"

namespace game {

void FaceWarmer::Update() {
    if (!_skippedFirst) {
        _skippedFirst = true;
        return;
    }
    if (_next == 0) VisualAssets::CoinMesh();
    if (_next < faces.size()) {
        // Made here, painted by the renderer's idle frames (a headless run never paints it).
        const Face& f = faces[_next++];
        VisualAssets::FaceMaterial(f.text, f.background, f.textColor);
    }
    if (_next >= faces.size()) {
        faces = {};
        SetEnabled(false);
    }
}

}  // namespace game
