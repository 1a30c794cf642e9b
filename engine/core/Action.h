#pragma once

#include <cstring>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// A call of a member function on an object (or of a free function) that compares equal to
// any other Action built from the same object and the same function. It never allocates, and
// a call whose target object has been destroyed does nothing.
class Action {
public:
    Action() = default;

    template <class T, class C>
    requires std::is_base_of_v<C, T>
    static Action Bind(T* target, void (C::*fn)()) {
        static_assert(sizeof(fn) <= kFnSize, "member function pointer too large");
        Action a;
        a._target = static_cast<C*>(target);
        if constexpr (std::is_base_of_v<Object, T>) {
            a._id = static_cast<const Object*>(target)->Id();
            a._checked = true;
        }
        std::memcpy(a._fn, &fn, sizeof(fn));
        a._thunk = [](void* t, const unsigned char* bytes) {
            void (C::*f)();
            std::memcpy(&f, bytes, sizeof(f));
            (static_cast<C*>(t)->*f)();
        };
        return a;
    }

    static Action From(void (*fn)()) {
        Action a;
        std::memcpy(a._fn, &fn, sizeof(fn));
        a._thunk = [](void*, const unsigned char* bytes) {
            void (*f)();
            std::memcpy(&f, bytes, sizeof(f));
            f();
        };
        return a;
    }

    explicit operator bool() const { return _thunk != nullptr; }
    // Whether the target is gone (a destroyed object); such an action never runs.
    bool IsStale() const { return _checked && !Object::IsAlive(_id); }
    void* Target() const { return _target; }
    bool TargetIs(const void* p) const { return _target == p; }

    void operator()() const {
        if (_thunk && !IsStale()) _thunk(_target, _fn);
    }

    bool operator==(const Action& o) const {
        return _target == o._target && (_thunk == nullptr) == (o._thunk == nullptr) &&
               std::memcmp(_fn, o._fn, kFnSize) == 0;
    }

private:
    static constexpr std::size_t kFnSize = 16;
    void* _target = nullptr;
    ObjectId _id;
    bool _checked = false;
    alignas(void*) unsigned char _fn[kFnSize] = {};
    void (*_thunk)(void*, const unsigned char*) = nullptr;
};

}  // namespace engine
