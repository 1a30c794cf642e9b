#pragma once

#include "engine/tween/Tween.h"

namespace engine {

class Graphic;

namespace UiTweens {
// Fades the graphic's colour alpha from what it is now to `alpha`, through the tween
// library's value tween; the graphic is the target (KillByTarget finds it) and its
// destruction ends the tween.
Tween Fade(Graphic& graphic, float alpha, float duration);
}  // namespace UiTweens

}  // namespace engine
