#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;
class IPoolListener;
class Scene;
class Transform;

// Instances of one template, made ahead of need and reused. Idle instances are inactive and
// sit under the pool's parent (or at the top level); Spawn activates one, making a new one
// when none is idle, and Despawn puts it back. The pool never destroys its instances: they
// belong to the scene, and one destroyed from outside is simply forgotten.
//
// A pool is an engine object, so a Handle<ObjectPool> reads as missing once it is gone.
class ObjectPool final : public Object {
public:
    ObjectPool(Scene& scene, std::string name, Template tmpl, Transform* parent = nullptr);
    ~ObjectPool() override;

    const std::string& name() const { return _name; }
    Transform* parent() const { return _parent.Get(); }

    // Makes this many more idle instances.
    void Preallocate(int count);

    // Activates an idle instance (or a new one) at the world position and rotation, under
    // parent if given, else under the pool's parent, and tells its IPoolListeners.
    GameObject* Spawn(Vector3 position = Vector3::Zero(),
                      Quaternion rotation = Quaternion::Identity(), Transform* parent = nullptr);
    // Tells its IPoolListeners, deactivates it and moves it back under the pool's parent.
    // An object that is already idle is left alone; one from elsewhere is refused with a log.
    void Despawn(GameObject& object);

    bool IsSpawned(const GameObject& object) const;
    int spawnedCount() const;
    int idleCount() const;

private:
    GameObject& Make();
    void Notify(GameObject& root, bool spawned);
    void Prune();

    Scene& _scene;
    std::string _name;
    Template _template;
    Handle<Transform> _parent;
    std::vector<Handle<GameObject>> _idle;
    std::vector<Handle<GameObject>> _spawned;
    // Scratch for notifications; nested spawns append after the outer ones' entries.
    std::vector<IPoolListener*> _listeners;
};

}  // namespace engine
