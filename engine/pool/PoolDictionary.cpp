/*
 * Owns the pools in a list and finds them by a linear search on the name. Create keeps names
 * unique; Spawn and Despawn go through Require, which logs a miss, while Get stays silent.
 */
#include "engine/pool/PoolDictionary.h"

#include "engine/core/Log.h"

namespace engine {

ObjectPool* PoolDictionary::Create(std::string name, Template tmpl, int preallocate,
                                   Transform* parent) {
    if (Get(name)) {
        Log::Error("pools: a pool named '" + name + "' already exists; the new one is not made");
        return nullptr;
    }
    // name is moved from here, so the duplicate check and its log must come first.
    auto pool = std::make_unique<ObjectPool>(_scene, std::move(name), std::move(tmpl), parent);
    // Stays valid as _pools grows: only the unique_ptr moves, not the pool it owns.
    ObjectPool& ref = *pool;
    _pools.push_back(std::move(pool));
    ref.Preallocate(preallocate);
    return &ref;
}

ObjectPool* PoolDictionary::Get(std::string_view name) const {
    for (const auto& p : _pools)
        if (p->name() == name) return p.get();
    return nullptr;
}

ObjectPool* PoolDictionary::Require(std::string_view name) const {
    ObjectPool* pool = Get(name);
    if (!pool) Log::Error("pools: no pool named '" + std::string(name) + "'");
    return pool;
}

GameObject* PoolDictionary::Spawn(std::string_view name, Vector3 position, Quaternion rotation,
                                  Transform* parent) {
    ObjectPool* pool = Require(name);
    return pool ? pool->Spawn(position, rotation, parent) : nullptr;
}

void PoolDictionary::Despawn(std::string_view name, GameObject& object) {
    if (ObjectPool* pool = Require(name)) pool->Despawn(object);
}

}  // namespace engine
