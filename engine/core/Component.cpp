/*
 * Links a component to the scene that runs it. Delayed calls and coroutines live in the scene's
 * lists, reached through the owning game object, and the methods here add entries, search them or
 * end them. Scheduling therefore needs a component already attached to an object.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return _gameObject->transform();
}
Scene& Component::scene() const {
    return _gameObject->scene();
}
const std::string& Component::name() const {
    return _gameObject->name();
}

bool Component::isActiveAndEnabled() const {
    return _enabled && _gameObject && _gameObject->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
    if (_enabled == value) return;
    _enabled = value;
    if (_gameObject) _gameObject->scene().NoteChange(*_gameObject);
    // While the object is being built or the scene torn down, only the flag changes and no enable
    // or disable step runs.
    if (!_gameObject || _gameObject->_building) return;
    Scene& s = scene();
    if (s._tearingDown) return;
    if (value)
        s.EnableComponent(*this);
    else
        s.DisableComponent(*this);
}

void Component::InvokeAction(Action action, float delay) {
    Scene& s = scene();
    // Stored as an absolute due time: a delay of 0.5 asked for at time 10 is due at 10.5.
    s._calls.push_back({action, this, Id(), s._clock.time + static_cast<double>(delay), false});
}

void Component::CancelInvokeAction(const Action& action) {
    // Marks each pending match, so a function scheduled twice is cancelled twice; entries stay in
    // the list.
    for (auto& c : scene()._calls)
        if (!c.done && c.action == action) c.done = true;
}

bool Component::IsInvokingAction(const Action& action) const {
    for (const auto& c : scene()._calls)
        if (!c.done && c.action == action) return true;
    return false;
}

void Component::CancelInvoke() {
    for (auto& c : scene()._calls)
        if (!c.done && c.owner == this) c.done = true;
}

bool Component::IsInvoking() const {
    for (const auto& c : scene()._calls)
        if (!c.done && c.owner == this) return true;
    return false;
}

CoroutineId Component::StartCoroutine(Coroutine routine) {
    Scene& s = scene();
    if (!_gameObject->activeInHierarchy() || s._tearingDown) {
        Log::Warning("engine: coroutine not started, '" + name() + "' is inactive");
        return 0;
    }
    Coroutine::HandleType h = routine.Release();
    if (!h) return 0;
    CoroutineId id = s._nextRoutineId++;
    s._routines.push_back({h, this, Id(), id, false});
    // Coroutines are created suspended, so the body first runs here, before the caller has the id.
    s.ResumeRoutine(s._routines.size() - 1);
    return id;
}

void Component::StopCoroutine(CoroutineId id) {
    if (id == 0) return;
    Scene& s = scene();
    // The owner must match too: another component's id stops nothing.
    for (auto& r : s._routines)
        if (r.id == id && r.owner == this) s.StopRoutine(r);
}

void Component::StopAllCoroutines() {
    scene().StopRoutinesOf(this);
}

}  // namespace engine
