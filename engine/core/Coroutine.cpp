#include "engine/core/Coroutine.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

void Coroutine::promise_type::unhandled_exception() {
    Log::Error("engine: exception escaped a coroutine");
    std::terminate();
}

Coroutine& Coroutine::operator=(Coroutine&& o) noexcept {
    if (this != &o) {
        if (_h) _h.destroy();
        _h = o._h;
        o._h = {};
    }
    return *this;
}

Coroutine::~Coroutine() {
    if (_h) _h.destroy();
}

namespace {
Scene::Clock& ClockOf() { return Scene::Active()->clock(); }
}  // namespace

void WaitForSeconds::await_suspend(Coroutine::HandleType h) const {
    auto& c = ClockOf();
    auto& p = h.promise();
    p.wait = Coroutine::WaitKind::Seconds;
    p.until = c.time + static_cast<double>(seconds);
    p.frame = c.frameCount;
}

void WaitForSecondsRealtime::await_suspend(Coroutine::HandleType h) const {
    auto& c = ClockOf();
    auto& p = h.promise();
    p.wait = Coroutine::WaitKind::RealSeconds;
    p.until = c.realtime + static_cast<double>(seconds);
    p.frame = c.frameCount;
}

void WaitForFrame::await_suspend(Coroutine::HandleType h) const {
    auto& p = h.promise();
    p.wait = Coroutine::WaitKind::NextFrame;
    p.frame = ClockOf().frameCount;
}

void WaitForEndOfFrame::await_suspend(Coroutine::HandleType h) const {
    auto& p = h.promise();
    p.wait = Coroutine::WaitKind::EndOfFrame;
    p.frame = ClockOf().frameCount;
}

void WaitUntil::await_suspend(Coroutine::HandleType h) {
    auto& p = h.promise();
    p.wait = Coroutine::WaitKind::Until;
    p.condition = std::move(condition);
    p.frame = ClockOf().frameCount;
}

}  // namespace engine
