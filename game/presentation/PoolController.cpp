/*
 * Creates named object pools from the confetti, blast, effect, score and level templates at Start,
 * and drops them together on destruction. Each template goes through Register, which wraps its
 * build step so that splatter listeners in the copies get the decal pool. An empty template gets a
 * warning and no pool. The templates and decals must be set before Start runs.
 */
#include "game/presentation/PoolController.h"

#include <string>

#include "engine/core/Core.h"
#include "game/gameplay/Wired.h"
#include "game/presentation/SplatterListener.h"

namespace game {

namespace {
// Maps each power of two to its exponent less one: 2 to 0, 4 to 1, up to 262144 (2 << 17) to 17.
std::map<int, int> BuildPovToIndex() {
    std::map<int, int> m;
    for (int k = 0; k <= 17; ++k)
        m.emplace(2 << k, k);
    return m;
}
}  // namespace

const std::map<int, int> PoolController::PovToIndex = BuildPovToIndex();

void PoolController::Start() {
    Wired(decals, "PoolController", "decal pool");
    _pools = std::make_unique<engine::PoolDictionary>(scene());

    for (std::size_t i = 0; i < confetti.size(); ++i)
        Register("confetti_" + std::to_string(i), confetti[i], kEffectsInAdvance, &transform());
    for (std::size_t i = 0; i < blast.size(); ++i)
        Register("blast_" + std::to_string(i), blast[i], kEffectsInAdvance, &transform());
    for (const engine::Template& fx : effects)
        Register(fx.name, fx, kEffectsInAdvance, &transform());
    Register("score_fly", _scoreFlyTemplate, kScoreFliesInAdvance, &transform());
    // Levels are given no parent, unlike the other pools, which get this object's transform.
    Register("level", _levelTemplate, kLevelsInAdvance, nullptr);
}

void PoolController::Register(const std::string& name, const engine::Template& tmpl, int count,
                              engine::Transform* parent) {
    if (!tmpl) {
        engine::Log::Warning("PoolController: no template for pool '" + name +
                             "'; the pool is not made");
        return;
    }
    // Each copy's splatter listeners learn where to paint before they wake.
    engine::Template made{tmpl.name,
                          [build = tmpl.build, decals = decals](engine::GameObject& root) {
                              // The listeners exist only once the template's own build has run, so
                              // it goes first.
                              build(root);
                              std::vector<SplatterListener*> listeners;
                              root.GetComponentsInChildren<SplatterListener>(listeners, true);
                              for (SplatterListener* listener : listeners)
                                  listener->decals = decals;
                          }};
    _pools->Create(name, std::move(made), count, parent);
}

void PoolController::OnDestroy() {
    Release();
}

PoolController::~PoolController() {
    Release();
}

// Called from both OnDestroy and the destructor; resetting an already empty pointer does nothing,
// so the order and number of calls do not matter.
void PoolController::Release() {
    _pools.reset();
}

}  // namespace game
