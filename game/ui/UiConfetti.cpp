/*
 * Moves a fixed set of images by simple physics, with one state entry per image at the same index.
 * Play picks the colours, reseeds the random stream and launches the pieces; Update then moves
 * them, and Rain puts a fallen one back above the top edge. Positions count from the centre, so
 * half the room's height is the top edge.
 */
#include "game/ui/UiConfetti.h"

#include <cmath>

namespace game {

using engine::Vector2;

void UiConfetti::Awake() {
    _state.resize(pieces.size());
    for (auto& h : pieces)
        if (engine::Image* image = h.Get()) image->gameObject().SetActive(false);
}

Vector2 UiConfetti::Room() const {
    const engine::RectTransform* rt = GetComponent<engine::RectTransform>();
    const engine::Canvas* canvas = rt ? rt->rootCanvas() : nullptr;
    return canvas ? canvas->canvasSize() : Vector2{1080, 1920};
}

// A stream of its own: cosmetic numbers leave the game's stream (and so the cubes to come) as
// they would be without confetti.
float UiConfetti::Rand(float lo, float hi) {
    // A xorshift step: from a seed of 0 it would give 0 for ever.
    _seed ^= _seed << 13;
    _seed ^= _seed >> 17;
    _seed ^= _seed << 5;
    // The upper 24 bits fit a float exactly, and divided by 2^24 they give a share from 0 to just
    // under 1.
    return lo + (hi - lo) * static_cast<float>(_seed >> 8) / static_cast<float>(1u << 24);
}

void UiConfetti::Play(engine::Color effectColor) {
    _color = color.For(effectColor);
    _color2 = color2.For(effectColor);
    // The burst count makes two bursts in one frame differ, and the last bit set keeps the seed
    // from being 0.
    _seed = ((0x9E3779B9u * ++_bursts) ^ static_cast<uint32_t>(engine::Time::frameCount())) | 1u;
    _state.resize(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i)
        if (engine::Image* image = pieces[i].Get()) Launch(_state[i], *image);
    _playing = true;
}

void UiConfetti::Stop() {
    _playing = false;
    for (auto& h : pieces)
        if (engine::Image* image = h.Get()) image->gameObject().SetActive(false);
}

void UiConfetti::Launch(Piece& p, engine::Image& image) {
    p.position = origin + Vector2{Rand(-120.f, 120.f), Rand(-40.f, 40.f)};
    // A fan upwards, wider at the slow end so the pieces fill the screen's width.
    const float angle = Rand(-1.05f, 1.05f);
    // At the fan's edge, about 60 degrees, 1 - 0.25 * 1.05 leaves some 74% of the drawn speed.
    const float speed = Rand(1500.f, 3000.f) * (1 - 0.25f * std::abs(angle));
    p.velocity = {std::sin(angle) * speed, std::cos(angle) * speed};
    p.flutter = Rand(0.8f, 2.2f);
    p.phase = Rand(0.f, 1.f);
    p.sway = Rand(20.f, 70.f);
    p.size = {Rand(30.f, 52.f), Rand(16.f, 28.f)};
    image.color = engine::Color::Lerp(_color, _color2, Rand(0.f, 1.f));
    // Some lighter pieces catch the light.
    if (Rand(0.f, 1.f) < 0.2f) image.color = engine::Color::Lerp(image.color, {1, 1, 1, 1}, 0.4f);
    image.color.a = 1;
    auto* rt = image.rectTransform();
    rt->sizeDelta = p.size;
    rt->anchoredPosition = p.position;
    image.gameObject().SetActive(true);
}

void UiConfetti::Rain(Piece& p, Vector2 room) {
    // The spread of heights keeps pieces that left together from coming back in a row.
    p.position = {Rand(-room.x * 0.5f, room.x * 0.5f), room.y * 0.5f + Rand(20.f, 400.f)};
    p.velocity = {Rand(-60.f, 60.f), -kFallSpeed * Rand(0.6f, 1.f)};
}

void UiConfetti::Update() {
    if (!_playing) return;
    const float dt = engine::Time::deltaTime();
    if (dt <= 0) return;
    const Vector2 room = Room();
    const float t = engine::Time::time();
    // The exponential keeps the drag independent of the frame rate: two steps of 0.01 s damp as
    // much as one of 0.02 s.
    const float damp = std::exp(-kDrag * dt);
    for (std::size_t i = 0; i < pieces.size() && i < _state.size(); ++i) {
        engine::Image* image = pieces[i].Get();
        if (!image) continue;
        Piece& p = _state[i];
        // Gravity until the air holds the piece at its falling speed, then a slow flutter down.
        p.velocity.y -= kGravity * dt;
        p.velocity = p.velocity * damp;
        // Drag alone would let the fall settle near 2600 / 2.2, about 1180, so this cap is what
        // sets the falling speed.
        if (p.velocity.y < -kFallSpeed) p.velocity.y = -kFallSpeed;
        p.position += p.velocity * dt;
        if (p.position.y < -room.y * 0.5f - 60) Rain(p, room);
        const float turn = 2 * engine::Mathf::PI * (p.flutter * t + p.phase);
        auto* rt = image->rectTransform();
        // The sway is added only to what is drawn, so it never builds up in the stored position.
        rt->anchoredPosition = {p.position.x + std::sin(turn * 0.5f) * p.sway, p.position.y};
        // The floor keeps a piece from vanishing edge-on: one 40 wide narrows to 6.
        rt->sizeDelta = {p.size.x * std::max(0.15f, std::abs(std::cos(turn))), p.size.y};
    }
}

}  // namespace game
