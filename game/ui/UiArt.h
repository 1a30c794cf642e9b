#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/math/Math.h"

namespace engine {
class Texture;
}

namespace game::UiArt {

// The pictures of the HUD and the windows, drawn from distance functions: smooth edges, a
// vertical gradient, an inner outline, a soft drop shadow and a darker lip under buttons. One
// pixel per canvas reference unit, made once per process and shared; each is sized at once
// and painted when it is first drawn.

// Off, pictures are not drawn (their margins still come back): for scenes nothing draws.
void SetEnabled(bool enabled);
bool Enabled();

// Distance in pixels from a point of the picture (y down) to a shape's edge, negative inside.
using Shape = std::function<float(engine::Vector2)>;

struct Style {
    engine::Color top{1, 1, 1, 1};
    engine::Color bottom{1, 1, 1, 1};
    engine::Color outline{0, 0, 0, 0};
    float outlineWidth = 0;
    float shadowBlur = 0;  // 0: no shadow
    float shadowOffset = 0;
    float shadowAlpha = 0.35f;
    float lip = 0;  // a darker copy of the shape this far below it (a pressable button)
    engine::Color lipColor{0, 0, 0, 0};
    float gloss = 0;  // a light band over the upper part
};

// A picture of size + 2 × margin, the shape drawn in the middle; margin (the room the shadow
// and lip need) comes back so that callers grow the image's rectangle by it.
struct Picture {
    std::shared_ptr<engine::Texture> texture;
    float margin = 0;
};

// The size is the shape's box; the shape gets points relative to the box's top-left corner.
Picture Draw(const std::string& key, engine::Vector2 size, const Shape& shape, const Style& style);

// Shapes.
float RoundBox(engine::Vector2 p, engine::Vector2 center, engine::Vector2 half, float radius);
float Circle(engine::Vector2 p, engine::Vector2 center, float radius);
float Capsule(engine::Vector2 p, engine::Vector2 a, engine::Vector2 b, float radius);
float Ring(engine::Vector2 p, engine::Vector2 center, float radius, float thickness);
float Heart(engine::Vector2 p, engine::Vector2 center, float size);
float Star(engine::Vector2 p, engine::Vector2 center, float outer, float inner, int points);
float Gear(engine::Vector2 p, engine::Vector2 center, float radius, int teeth);
float Triangle(engine::Vector2 p, engine::Vector2 a, engine::Vector2 b, engine::Vector2 c);

// Ready-made pictures of the game.
Picture RoundedPanel(const std::string& key, engine::Vector2 size, float radius, const Style& s);
Picture Disc(const std::string& key, float diameter, const Style& s);
enum class Icon {
    Bomb,
    Heart,
    Settings,
    Shop,
    Leaderboard,
    Hand,
    Plus,
    Play,
    Close,
    Sound,
    Music,
    Vibration,
    Restart,
    Home,
    Eye,
    ArrowLeft,
    ArrowRight,
    Check,
    Video
};
Picture IconPicture(Icon icon, float size);
// A band of the style's gradient with no edges or margin, for stretching to any width.
Picture Band(const std::string& key, engine::Vector2 size, const Style& s);
// A soft round glow, white at its centre.
Picture Glow(float size);
// A ring for radial countdowns.
Picture TimerRing(float size, float thickness);

engine::Color Hex(uint32_t rgb, float alpha = 1);

}  // namespace game::UiArt
