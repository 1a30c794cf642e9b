#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Core.h"
#include "engine/math/Math.h"
#include "engine/ui/Ui.h"
#include "game/presentation/EffectLooks.h"

namespace game {

// Paper confetti on the user interface, between a window's backdrop and its panel: Play
// shoots every piece up from below the panel, then each one that has fallen off the screen
// comes back from the top, until Stop. The pieces are images made with the scene (a steady
// frame allocates nothing); each flutters by squeezing its width and drifts side to side.
class UiConfetti : public engine::Component {
public:
    static constexpr float kGravity = 2600;  // reference units per second squared
    static constexpr float kDrag = 2.2f;     // per second, towards the falling speed
    static constexpr float kFallSpeed = 320;

    std::vector<engine::Handle<engine::Image>> pieces;
    // Each piece takes a random mix of the two colours, worked out from the colour Play is
    // given as for the confetti effect of content/effects.json.
    EffectColor color;
    EffectColor color2{false, {1, 0.88f, 0.4f, 1}, 0};
    engine::Vector2 origin{0, -200};  // where the burst starts, from the centre

    void Play(engine::Color effectColor);
    void Stop();
    bool playing() const { return _playing; }

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override { Stop(); }

private:
    struct Piece {
        engine::Vector2 position;
        engine::Vector2 velocity;
        float flutter = 0;  // turns per second of the width's squeeze
        float phase = 0;
        float sway = 0;  // reference units of the side drift
        engine::Vector2 size;
    };
    void Launch(Piece& p, engine::Image& image);
    void Rain(Piece& p, engine::Vector2 room);
    engine::Vector2 Room() const;
    float Rand(float lo, float hi);

    std::vector<Piece> _state;
    bool _playing = false;
    uint32_t _seed = 1;
    uint32_t _bursts = 0;
    engine::Color _color{1, 1, 1, 1}, _color2{1, 1, 1, 1};
};

}  // namespace game
