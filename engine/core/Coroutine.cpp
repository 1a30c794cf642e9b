/*
 * Recycles coroutine frames through free lists and records in each promise what its suspended
 * routine waits for. The waits resume nothing themselves: they store the kind, the deadline or
 * condition and the current frame, for the holder of the handle to act on. They read the active
 * scene's clock, so there must be one when a routine suspends. A Coroutine destroys its frame
 * unless Release or a move has taken it.
 */
#include "engine/core/Coroutine.h"

#include <exception>
#include <new>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

void Coroutine::promise_type::unhandled_exception() {
    Log::Error("engine: exception escaped a coroutine");
    std::terminate();
}

namespace {
// Size classes of 64 bytes up to 4 KiB; larger frames go straight to the heap. Main thread
// only, like everything that runs routines. Sanitizer builds skip the lists so that a use
// after free of a frame is still caught.
constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 64;
// The link lies in the freed frame's own memory, so the lists need no storage of their own.
struct FreeFrame {
    FreeFrame* next;
};
FreeFrame* g_freeFrames[kClasses] = {};

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPoolFrames = false;
#else
constexpr bool kPoolFrames = true;
#endif

std::size_t ClassOf(std::size_t size) {
    // Rounds up to whole granules: 64 bytes give class 1, 65 give 2, and 4032 give 63, the last
    // class that is pooled.
    return (size + kGranule - 1) / kGranule;
}
}  // namespace

void* Coroutine::promise_type::operator new(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (!kPoolFrames || c >= kClasses) return ::operator new(size);
    if (FreeFrame* f = g_freeFrames[c]) {
        g_freeFrames[c] = f->next;
        return f;
    }
    // Takes the full class size, so a block first made for 65 bytes has 128 and can later hold any
    // frame of class 2.
    return ::operator new(c* kGranule);
}

void Coroutine::promise_type::operator delete(void* frame, std::size_t size) {
    // The size must be the one given to operator new, since it alone decides between list and
    // heap.
    const std::size_t c = ClassOf(size);
    if (!kPoolFrames || c >= kClasses) {
        ::operator delete(frame);
        return;
    }
    auto* f = static_cast<FreeFrame*>(frame);
    f->next = g_freeFrames[c];
    g_freeFrames[c] = f;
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
Scene::Clock& ClockOf() {
    return Scene::Active()->clock();
}
}  // namespace

void WaitForSeconds::await_suspend(Coroutine::HandleType h) const {
    auto& c = ClockOf();
    auto& p = h.promise();
    p.wait = Coroutine::WaitKind::Seconds;
    // At time 2, a wait of 0.5 stores 2.5.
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
    // Moving empties the awaiter's own condition, so this function cannot be const like the
    // others.
    p.condition = std::move(condition);
    p.frame = ClockOf().frameCount;
}

}  // namespace engine
