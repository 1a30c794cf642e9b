#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "engine/math/Math.h"
#include "engine/render/Render.h"

namespace game {

class GameController;
class PoolController;

// The pictures of the flying amounts, by number of doublings from 2 (0 for 2, 17 for 262144).
struct ScoreFlyConfig {
    static constexpr int kAmounts = 18;
    // Each material gets its picture when first painted.
    std::vector<std::shared_ptr<engine::Material>> Meshes;

    // Gives Meshes[index] its picture if it has none yet; true when it painted.
    bool Paint(std::size_t index) const;

    // "+2" to "+256k" in white, made once per process; the pictures are painted on demand.
    static const ScoreFlyConfig& Default();
};

// Spawns a flying score number from the pool "score_fly" for every score gain on the bus,
// starting a little above the gain and towards the camera.
class ScoreFlyController : public engine::Component {
public:
    const ScoreFlyConfig* _config = nullptr;
    // Scene-set: the game whose bus reports the gains, and the pools the numbers come from.
    GameController* game = nullptr;
    PoolController* pools = nullptr;

    void OnScoreFly(int score, engine::Vector3 pos);

protected:
    void Start() override;
    // Paints the pictures not painted yet, one a frame, ahead of their first merge.
    void Update() override;

private:
    std::map<int, std::shared_ptr<engine::Material>> _otherAmounts;
    std::size_t _painted = 0;
    bool _firstFrameDone = false;
};

}  // namespace game
