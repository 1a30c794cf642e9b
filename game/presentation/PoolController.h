#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/pool/Pool.h"

namespace game {

class SplatterParticlesPool;

// Registers the named pools of boards, flying score numbers and merge effects when the scene
// starts:
//   "confetti_<i>" and "blast_<i>" for every set entry i of the effect arrays, 2 each, under
//   this object; the one-off effects (explosions, coins, ...) by their template's name, 2
//   each, under this object; "score_fly", 8, under this object; "level", 2, at the top level.
// Other parts are handed the controller and take objects from them by name. The paint of the
// effects it makes lands in the decal pool it is given.
class PoolController : public engine::Component {
public:
    // Cube number 2^(k+1) -> effect index k, for k = 0..17 (2 -> 0, 2048 -> 10, 262144 -> 17).
    static const std::map<int, int> PovToIndex;

    // Scene-set effect templates, by effect index; empty entries get no pool.
    std::vector<engine::Template> confetti;
    std::vector<engine::Template> blast;
    // Scene-set effects played once where something happened; pooled by template name.
    std::vector<engine::Template> effects;
    // Scene-set: the flying score number and the level board.
    engine::Template _scoreFlyTemplate;
    engine::Template _levelTemplate;
    // Scene-set: where the effects' paint goes.
    SplatterParticlesPool* decals = nullptr;

    // The pools, owned by the controller; null before it starts and after it is gone.
    engine::PoolDictionary* pools() const { return _pools.get(); }

    static constexpr int kEffectsInAdvance = 2;
    static constexpr int kScoreFliesInAdvance = 8;
    static constexpr int kLevelsInAdvance = 2;

    ~PoolController() override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Register(const std::string& name, const engine::Template& tmpl, int count,
                  engine::Transform* parent);
    void Release();

    std::unique_ptr<engine::PoolDictionary> _pools;
};

}  // namespace game
