#include "game/presentation/ScoreFlyController.h"

#include <algorithm>
#include <string>

#include "engine/core/Core.h"
#include "engine/render/Render.h"
#include "game/gameplay/CubeLabels.h"
#include "game/gameplay/GameController.h"
#include "game/presentation/PoolController.h"
#include "game/presentation/ScoreFly.h"

namespace game {

namespace {

// White text with a dark rim, readable over pale floors and bright skies alike.
std::shared_ptr<engine::Texture> OutlinedText(const std::string& text) {
    constexpr int kRim = 5;
    const auto mask = engine::MakeTextTexture(text, 64, {1, 1, 1, 1});
    const int mw = mask->width(), mh = mask->height();
    const int w = mw + 2 * kRim, h = mh + 2 * kRim;
    auto out = std::make_shared<engine::Texture>(w, h);
    const std::vector<uint8_t>& src = mask->pixels();
    auto alphaAt = [&](int x, int y) -> int {
        if (x < 0 || y < 0 || x >= mw || y >= mh) return 0;
        return src[(static_cast<std::size_t>(y) * mw + x) * 4 + 3];
    };
    const engine::Color rim{0.16f, 0.2f, 0.3f, 1};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int a = alphaAt(x - kRim, y - kRim);
            int around = a;
            for (int dy = -kRim; dy <= kRim && around < 255; ++dy)
                for (int dx = -kRim; dx <= kRim; ++dx)
                    if (dx * dx + dy * dy <= kRim * kRim)
                        around = std::max(around, alphaAt(x - kRim + dx, y - kRim + dy));
            engine::Color c = engine::Color::Lerp(rim, {1, 1, 1, 1}, static_cast<float>(a) / 255.f);
            c.a = static_cast<float>(around) / 255.f;
            out->SetPixel(x, y, c);
        }
    out->MarkChanged();
    return out;
}

std::shared_ptr<engine::Material> AmountMaterial(int amount) {
    auto m = std::make_shared<engine::Material>();
    m->mainTexture = OutlinedText("+" + CubeLabels::GetCubeText(amount));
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
