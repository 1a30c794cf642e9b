#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>

#include "engine/core/BlockHeap.h"

namespace engine {

// Identifies one live engine object. A slot is reused after the object dies, with a new
// generation, so an old id never names the newcomer.
struct ObjectId {
    uint32_t slot = 0;
    uint32_t generation = 0;  // 0: never alive
    constexpr bool operator==(const ObjectId&) const = default;
};

// Base of game objects and components: gives each a liveness id that handles check.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return _id; }
    static bool IsAlive(ObjectId id);

    // Objects come and go all through play (cubes, effects): their memory is recycled.
    static void* operator new(std::size_t size) { return BlockHeap::Allocate(size); }
    static void* operator new(std::size_t size, std::align_val_t a) {
        return BlockHeap::Allocate(size, static_cast<std::size_t>(a));
    }
    static void operator delete(void* p) noexcept { BlockHeap::Free(p); }
    static void operator delete(void* p, std::align_val_t) noexcept { BlockHeap::Free(p); }

private:
    ObjectId _id;
};

namespace detail {
[[noreturn]] void StaleHandle(const char* what);
}

// A reference to an object or component that reads as missing once the object is destroyed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* p) : _ptr(p), _id(p ? static_cast<const Object*>(p)->Id() : ObjectId{}) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& o) : Handle(o.Get()) {}

    T* Get() const { return _ptr && Object::IsAlive(_id) ? _ptr : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    // Using a missing object is a bug: it stops here with a clear message instead of later.
    T* operator->() const {
        T* p = Get();
        if (!p) detail::StaleHandle("object");
        return p;
    }
    T& operator*() const { return *operator->(); }
    void Reset() { *this = Handle(); }
    bool operator==(const Handle& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

private:
    T* _ptr = nullptr;
    ObjectId _id;
};

}  // namespace engine
