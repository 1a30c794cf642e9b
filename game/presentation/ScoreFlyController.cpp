#include "game/presentation/ScoreFlyController.h"

#include <algorithm>
#include <string>

#include "engine/core/Core.h"
#include "engine/render/Render.h"
#include "game/gameplay/CubeLabels.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/Wired.h"
#include "game/presentation/PoolController.h"
#include "game/presentation/ScoreFly.h"

namespace game {

namespace {

// White text with a dark rim, readable over pale floors and bright skies alike. The rim is the
// text's alpha grown by a disc: each row is first grown sideways by every half-width the disc
// has (one step more per layer), then each pixel takes the widest row of the disc around it.
std::shared_ptr<engine::Texture> OutlinedText(const std::string& text) {
    constexpr int kRim = 5;
    const auto mask = engine::MakeTextTexture(text, 64, {1, 1, 1, 1});
    const int mw = mask->width(), mh = mask->height();
    const int w = mw + 2 * kRim, h = mh + 2 * kRim;
    const std::vector<uint8_t>& src = mask->pixels();
    const auto size = static_cast<std::size_t>(w) * h;
    // grown[k]: the text's alpha (in the padded frame) spread k pixels left and right.
    std::vector<uint8_t> grown(size * (kRim + 1), 0);
    for (int y = 0; y < mh; ++y)
        for (int x = 0; x < mw; ++x)
            grown[static_cast<std::size_t>(y + kRim) * w + x + kRim] =
                src[(static_cast<std::size_t>(y) * mw + x) * 4 + 3];
    for (int k = 1; k <= kRim; ++k) {
        const uint8_t* prev = grown.data() + size * (k - 1);
        uint8_t* cur = grown.data() + size * k;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * w + x;
                uint8_t v = prev[i];
                if (x > 0) v = std::max(v, prev[i - 1]);
                if (x + 1 < w) v = std::max(v, prev[i + 1]);
                cur[i] = v;
            }
    }
    int halfWidth[2 * kRim + 1];
    for (int dy = -kRim; dy <= kRim; ++dy) {
        int hw = 0;
        while ((hw + 1) * (hw + 1) + dy * dy <= kRim * kRim)
            ++hw;
        halfWidth[dy + kRim] = hw;
    }
    auto out = std::make_shared<engine::Texture>(w, h);
    const engine::Color rim{0.16f, 0.2f, 0.3f, 1};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * w + x;
            const int a = grown[i];
            int around = a;
            for (int dy = -kRim; dy <= kRim && around < 255; ++dy) {
                const int yy = y + dy;
                if (yy < 0 || yy >= h) continue;
                const std::size_t layer = size * static_cast<std::size_t>(halfWidth[dy + kRim]);
                around = std::max<int>(around, grown[layer + static_cast<std::size_t>(yy) * w + x]);
            }
            engine::Color c = engine::Color::Lerp(rim, {1, 1, 1, 1}, static_cast<float>(a) / 255.f);
            c.a = static_cast<float>(around) / 255.f;
            out->SetPixel(x, y, c);
        }
    out->MarkChanged();
    return out;
}

std::shared_ptr<engine::Material> BlankAmount() {
    auto m = std::make_shared<engine::Material>();
    m->lit = false;
    m->transparent = true;
    return m;
}

void PaintAmount(engine::Material& m, int amount) {
    m.mainTexture = OutlinedText("+" + CubeLabels::GetCubeText(amount));
}

std::shared_ptr<engine::Material> AmountMaterial(int amount) {
    auto m = BlankAmount();
    PaintAmount(*m, amount);
    return m;
}

// Where a number starts its flight: above the merge and towards the camera, so it never
// hides the label of the cube that the merge has just made there.
engine::Vector3 StartOf(engine::Vector3 merge) {
    constexpr float kRise = 1.6f, kTowardsCamera = 1.2f;
    engine::Vector3 at = merge + engine::Vector3{0, kRise, 0};
    if (const engine::Camera* cam = engine::Camera::main()) {
        const engine::Vector3 to = cam->transform().position() - merge;
        if (to.Magnitude() > kTowardsCamera * 2) at = at + to.Normalized() * kTowardsCamera;
    }
    return at;
}

bool IsPowerOfTwo(int n) {
    return n >= 2 && (n & (n - 1)) == 0;
}

}  // namespace

const ScoreFlyConfig& ScoreFlyConfig::Default() {
    static const ScoreFlyConfig config = [] {
        ScoreFlyConfig c;
        for (int i = 0; i < kAmounts; ++i)
            c.Meshes.push_back(BlankAmount());
        return c;
    }();
    return config;
}

bool ScoreFlyConfig::Paint(std::size_t index) const {
    if (index >= Meshes.size() || Meshes[index]->mainTexture) return false;
    PaintAmount(*Meshes[index], 2 << index);
    return true;
}

void ScoreFlyController::Start() {
    Wired(pools, "ScoreFlyController", "pool controller");
    Wired(game, "ScoreFlyController", "game controller")
        .events.scoreFly.AddListener(
            this, [this](int score, engine::Vector3 pos) { OnScoreFly(score, pos); });
}

void ScoreFlyController::Update() {
    // One picture a frame from the second frame on, so none is painted in the middle of play.
    if (!_firstFrameDone) {
        _firstFrameDone = true;
        return;
    }
    while (_config && _painted < _config->Meshes.size())
        if (_config->Paint(_painted++)) return;
    engine::Component::Update();  // all painted: no more updates
}

void ScoreFlyController::OnScoreFly(int score, engine::Vector3 pos) {
    engine::PoolDictionary* dictionary = pools ? pools->pools() : nullptr;
    if (!dictionary) return;
    const engine::Vector3 at = StartOf(pos);
    engine::GameObject* go = dictionary->Spawn("score_fly", at);
    if (!go) return;
    go->transform().SetPosition(at);
    auto* fly = go->GetComponent<ScoreFly>();
    if (!fly) return;
    fly->home = dictionary;
    if (!IsPowerOfTwo(score)) {
        // Coins (10) and ad cubes (100) are no doubling of 2: show what was really scored.
        auto& m = _otherAmounts[score];
        if (!m) m = AmountMaterial(score);
        fly->SetText(m);
    } else if (_config && !_config->Meshes.empty()) {
        // Amounts past the last picture show the last one.
        std::size_t index = static_cast<std::size_t>(GameController::IndexOfCubeNumber(score, 2));
        if (index >= _config->Meshes.size()) index = _config->Meshes.size() - 1;
        _config->Paint(index);
        fly->SetText(_config->Meshes[index]);
    }
    fly->Jump();
}

}  // namespace game
