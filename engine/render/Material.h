#pragma once

#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace engine {

// How a surface is drawn: a colour that tints an optional texture.
struct Material {
    Color color{1, 1, 1, 1};
    std::shared_ptr<Texture> mainTexture;
    bool lit = true;           // false: shown at full colour, no light or shadow
    bool transparent = false;  // blended after the opaque surfaces, writes no depth
};

// A colour gradient: keys at times 0 to 1, kept sorted; at most kMaxKeys are drawn.
struct Gradient {
    static constexpr int kMaxKeys = 8;
    struct Key {
        Color color;
        float time = 0;
    };
    std::vector<Key> keys;

    Gradient() = default;
    Gradient(Color from, Color to) : keys{{from, 0}, {to, 1}} {}
    // The colour at t, clamped to the first and last keys; white when there are no keys.
    Color Evaluate(float t) const;
    void SetKeys(std::vector<Key> k);
};

// The sky behind everything: a gradient from the bottom of the screen (horizon) to the top.
struct SkyMaterial {
    Color bottom{0.9f, 0.9f, 0.95f, 1};
    Color top{0.55f, 0.7f, 0.95f, 1};
};

}  // namespace engine
