#pragma once

namespace engine {

class ObjectPool;

// Implemented by components of a pooled tree that want to know when the tree is taken from
// its pool or given back. Only components of active objects are told.
class IPoolListener {
public:
    // After the tree was activated and placed.
    virtual void OnSpawned(ObjectPool&) {}
    // Before the tree is deactivated.
    virtual void OnDespawned() {}

protected:
    ~IPoolListener() = default;
};

}  // namespace engine
