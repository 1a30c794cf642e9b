#include "engine/ui/UiTweens.h"

#include "engine/ui/Graphic.h"

namespace engine::UiTweens {

Tween Fade(Graphic& graphic, float alpha, float duration) {
    Graphic* g = &graphic;  // the tween ends with its owner, so this never dangles
    return Tweens::To(g, graphic.color.a, alpha, duration, [g](float a) { g->color.a = a; });
}

}  // namespace engine::UiTweens
