#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/pool/ObjectPool.h"

namespace engine {

// Pools by name, kept in the order they were made.
class PoolDictionary {
public:
    explicit PoolDictionary(Scene& scene) : _scene(scene) {}
    PoolDictionary(const PoolDictionary&) = delete;
    PoolDictionary& operator=(const PoolDictionary&) = delete;

    // A new pool with `preallocate` idle instances. A name already taken is refused (null).
    ObjectPool* Create(std::string name, Template tmpl, int preallocate,
                       Transform* parent = nullptr);

    // Null when there is no such pool.
    ObjectPool* Get(std::string_view name) const;
    bool Contains(std::string_view name) const { return Get(name) != nullptr; }

    // Spawn from / despawn to the named pool; a missing pool is logged and nothing happens.
    GameObject* Spawn(std::string_view name, Vector3 position = Vector3::Zero(),
                      Quaternion rotation = Quaternion::Identity(), Transform* parent = nullptr);
    void Despawn(std::string_view name, GameObject& object);

    const std::vector<std::unique_ptr<ObjectPool>>& pools() const { return _pools; }

private:
    ObjectPool* Require(std::string_view name) const;

    Scene& _scene;
    std::vector<std::unique_ptr<ObjectPool>> _pools;
};

}  // namespace engine
