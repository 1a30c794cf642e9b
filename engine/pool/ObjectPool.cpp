#include "engine/pool/ObjectPool.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/pool/IPoolListener.h"

namespace engine {

ObjectPool::ObjectPool(Scene& scene, std::string name, Template tmpl, Transform* parent)
    : _scene(scene), _name(std::move(name)), _template(std::move(tmpl)), _parent(parent) {
    _listeners.reserve(4);  // a spawn's listeners; room taken now, not at the first spawn
}

ObjectPool::~ObjectPool() = default;

void ObjectPool::Preallocate(int count) {
    if (count <= 0) return;
    _idle.reserve(_idle.size() + static_cast<std::size_t>(count));
    _spawned.reserve(_idle.capacity());
    for (int i = 0; i < count; ++i)
        _idle.emplace_back(&Make());
}

GameObject& ObjectPool::Make() {
    // Made awake, so the costly part of a first spawn happens here, then put to sleep.
    GameObject& go = _scene.Instantiate(_template, _parent.Get());
    go.SetActive(false);
    return go;
}

GameObject* ObjectPool::Spawn(Vector3 position, Quaternion rotation, Transform* parent) {
    GameObject* go = nullptr;
    while (!go && !_idle.empty()) {
        go = _idle.back().Get();
        _idle.pop_back();
        // One destroyed (or about to be) from outside is forgotten.
        if (go && go->IsDestroyQueued()) go = nullptr;
    }
    if (!go) {
        Prune();
        go = &Make();
        Log::Debug("pool '" + _name + "' grew to " +
                   std::to_string(spawnedCount() + idleCount() + 1));
    }
    _spawned.emplace_back(go);

    // Local scale is the template's in every spawn: reparenting keeps the local values, and
    // the pose is then set in world space.
    Transform& t = go->transform();
    Transform* under = parent ? parent : _parent.Get();
    if (t.parent() != under) t.SetParent(under, false);
    t.SetPositionAndRotation(position, rotation);
    go->SetActive(true);
    Notify(*go, true);
    return go;
}

void ObjectPool::Despawn(GameObject& object) {
    auto it = std::find_if(_spawned.begin(), _spawned.end(),
                           [&](const Handle<GameObject>& h) { return h.Get() == &object; });
    if (it == _spawned.end()) {
        const bool idle = std::any_of(_idle.begin(), _idle.end(), [&](const Handle<GameObject>& h) {
            return h.Get() == &object;
        });
        if (!idle)
            Log::Error("pool '" + _name + "': '" + object.name() +
                       "' was not spawned by this pool; left as it is");
        return;
    }
    *it = _spawned.back();
    _spawned.pop_back();

    Handle<GameObject> self(&object);
    Notify(object, false);
    if (!self) return;
    object.SetActive(false);
    Transform* home = _parent.Get();
    if (object.transform().parent() != home) object.transform().SetParent(home, false);
    _idle.push_back(self);
}

void ObjectPool::Notify(GameObject& root, bool spawned) {
    const std::size_t first = _listeners.size();
    root.GetComponentsInChildren<IPoolListener>(_listeners);
    // Indexed: a listener may spawn from this pool again, which appends behind ours.
    for (std::size_t i = first; i < _listeners.size(); ++i) {
        if (spawned)
            _listeners[i]->OnSpawned(*this);
        else
            _listeners[i]->OnDespawned();
    }
    _listeners.resize(first);
}

void ObjectPool::Prune() {
    auto stale = [](const Handle<GameObject>& h) { return !h; };
    std::erase_if(_idle, stale);
    std::erase_if(_spawned, stale);
}

bool ObjectPool::IsSpawned(const GameObject& object) const {
    return std::any_of(_spawned.begin(), _spawned.end(),
                       [&](const Handle<GameObject>& h) { return h.Get() == &object; });
}

int ObjectPool::spawnedCount() const {
    return static_cast<int>(std::count_if(_spawned.begin(), _spawned.end(),
                                          [](const Handle<GameObject>& h) { return bool(h); }));
}

int ObjectPool::idleCount() const {
    return static_cast<int>(std::count_if(_idle.begin(), _idle.end(),
                                          [](const Handle<GameObject>& h) { return bool(h); }));
}

}  // namespace engine
