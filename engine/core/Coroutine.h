#pragma once

#include <cstdint>
#include <functional>

// The browser's C++ library still has coroutines only under std::experimental.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace engine::coro
#endif

namespace engine {

class Component;

// A routine run by a component across frames: a C++20 coroutine that co_awaits the waits below.
// Started with Component::StartCoroutine; it stops when its object is deactivated or destroyed.
//
//     Coroutine Blink() { while (true) { Toggle(); co_await WaitForSeconds(0.5f); } }
class Coroutine {
public:
    enum class WaitKind { None, Seconds, RealSeconds, NextFrame, EndOfFrame, Until };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0;  // scaled or real time to resume at
        int frame = 0;     // frame in which it suspended
        std::function<bool()> condition;

        Coroutine get_return_object() {
            return Coroutine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Frames come from free lists by size, so a routine started every shot does not
        // reach the heap once the game has warmed up.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size);
    };
    using HandleType = coro::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(HandleType h) : _h(h) {}
    Coroutine(Coroutine&& o) noexcept : _h(o._h) { o._h = {}; }
    Coroutine& operator=(Coroutine&& o) noexcept;
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine();

    // Hands the frame over to the scheduler.
    HandleType Release() {
        HandleType h = _h;
        _h = {};
        return h;
    }

private:
    HandleType _h;
};

// Identifies a running routine for StopCoroutine; 0 is none.
using CoroutineId = uint64_t;

namespace detail {
struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes once this many seconds of scaled game time have passed.
struct WaitForSeconds : detail::WaitBase {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    void await_suspend(Coroutine::HandleType h) const;
};

// Resumes once this many real seconds have passed, whatever the time scale.
struct WaitForSecondsRealtime : detail::WaitBase {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    void await_suspend(Coroutine::HandleType h) const;
};

// Resumes in the next frame.
struct WaitForFrame : detail::WaitBase {
    void await_suspend(Coroutine::HandleType h) const;
};

// Resumes at the end of this frame, after LateUpdate.
struct WaitForEndOfFrame : detail::WaitBase {
    void await_suspend(Coroutine::HandleType h) const;
};

// Resumes in the first later frame in which the condition holds.
struct WaitUntil : detail::WaitBase {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    void await_suspend(Coroutine::HandleType h);
};

}  // namespace engine
