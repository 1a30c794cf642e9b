#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "engine/math/Math.h"
#include "engine/render/Render.h"

namespace game {

// The pictures of the flying amounts, by number of doublings from 2 (0 for 2, 17 for 262144).
struct ScoreFlyConfig {
    std::vector<std::shared_ptr<engine::Material>> Meshes;

    // "+2" to "+256k" in white, made once per process.
    static const ScoreFlyConfig& Default();
};

// Spawns a flying score number from the pool "score_fly" for every score gain on the bus.
class ScoreFlyController : public engine::Component {
public:
    const ScoreFlyConfig* _config = nullptr;

    void OnScoreFly(int score, engine::Vector3 pos);

protected:
    void Start() override;

private:
    std::map<int, std::shared_ptr<engine::Material>> _otherAmounts;
};

}  // namespace game
