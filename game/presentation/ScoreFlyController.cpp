#include "game/presentation/ScoreFlyController.h"

#include "engine/core/Core.h"
#include "engine/render/Texture.h"
#include "game/gameplay/CubeLabels.h"
#include "game/gameplay/GameController.h"
#include "game/presentation/PoolController.h"
#include "game/presentation/ScoreFly.h"

namespace game {

namespace {

std::shared_ptr<engine::Material> AmountMaterial(int amount) {
    auto m = std::make_shared<engine::Material>();
    m->mainTexture =
        engine::MakeTextTexture("+" + CubeLabels::GetCubeText(amount), 64, {1, 1, 1, 1});
    m->lit = false;
    m->transparent = true;
    return m;
}

bool IsPowerOfTwo(int n) {
    return n >= 2 && (n & (n - 1)) == 0;
}

}  // namespace

const ScoreFlyConfig& ScoreFlyConfig::Default() {
    static const ScoreFlyConfig config = [] {
        ScoreFlyConfig c;
        for (int i = 0; i < 18; ++i)
            c.Meshes.push_back(AmountMaterial(2 << i));
        return c;
    }();
    return config;
}

void ScoreFlyController::Start() {
    if (GameController* gc = GameController::instance)
        gc->events.scoreFly.AddListener(
            this, [this](int score, engine::Vector3 pos) { OnScoreFly(score, pos); });
}

void ScoreFlyController::OnScoreFly(int score, engine::Vector3 pos) {
    engine::PoolDictionary* pools = PoolController::ObjectPool;
    if (!pools) return;
    engine::GameObject* go = pools->Spawn("score_fly", pos);
    if (!go) return;
    go->transform().SetPosition(pos);
    auto* fly = go->GetComponent<ScoreFly>();
    if (!fly) return;
    if (!IsPowerOfTwo(score)) {
        // Coins (10) and ad cubes (100) are no doubling of 2: show what was really scored.
        auto& m = _otherAmounts[score];
        if (!m) m = AmountMaterial(score);
        fly->SetText(m);
    } else if (_config && !_config->Meshes.empty()) {
        // Amounts past the last picture show the last one.
        std::size_t index = static_cast<std::size_t>(GameController::IndexOfCubeNumber(score, 2));
        if (index >= _config->Meshes.size()) index = _config->Meshes.size() - 1;
        fly->SetText(_config->Meshes[index]);
    }
    fly->Jump();
}

}  // namespace game
