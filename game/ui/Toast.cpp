/*
 * Runs one message as a coroutine: Awake notes the built alphas, Show restarts Run, and Run fades,
 * waits and hides the object.
 */
#include "game/ui/Toast.h"

namespace game {

void Toast::Awake() {
    for (auto& g : graphics)
        _alphas.push_back(g ? g->color.a : 1.f);
}

void Toast::Show() {
    gameObject().SetActive(true);
    StopAllCoroutines();
    StartCoroutine(Run());
}

engine::Coroutine Toast::Run() {
    for (std::size_t i = 0; i < graphics.size(); ++i)
        if (engine::Graphic* g = graphics[i].Get()) {
            // A fade left by a stopped run would otherwise fight the new one.
            engine::Tweens::KillByTarget(*g);
            g->color.a = 0;
            engine::UiTweens::Fade(*g, _alphas[i], kFadeIn);
        }
    // The wait covers the fade too: 0.2 + 1.4 = 1.6 seconds.
    co_await engine::WaitForSeconds(kFadeIn + kHold);
    for (auto& h : graphics)
        if (engine::Graphic* g = h.Get()) engine::UiTweens::Fade(*g, 0, kFadeOut);
    co_await engine::WaitForSeconds(kFadeOut);
    gameObject().SetActive(false);
}

}  // namespace game
