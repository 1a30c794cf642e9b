#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/core/Action.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
class Collider;
struct Collision;

// Behaviour attached to a game object. The scene calls the lifecycle in this order:
// Awake (once, when the object is first active), OnEnable (each time it becomes enabled and
// active), Start (once, before its first Update), then every frame Update and LateUpdate and
// every fixed step FixedUpdate, OnDisable (each time it stops being enabled and active) and
// OnDestroy (once, when it is destroyed, if it was ever awake).
class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    Scene& scene() const;
    const std::string& name() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    // Bits naming the kinds this component is, for lookups that run every frame and must not
    // pay for a dynamic_cast (see ComponentAs). engine/ui holds bits 0 to 7.
    uint32_t kinds() const { return _kinds; }

    template <class T>
    T* GetComponent() const;

    // Delayed calls, keyed by this component and the member function. Each schedule runs
    // once, in scaled game time; destroying the component drops its pending calls.
    template <class T>
    void Invoke(void (T::*fn)(), float delay) {
        InvokeAction(Action::Bind(static_cast<T*>(this), fn), delay);
    }
    template <class T>
    void CancelInvoke(void (T::*fn)()) {
        CancelInvokeAction(Action::Bind(static_cast<T*>(this), fn));
    }
    template <class T>
    bool IsInvoking(void (T::*fn)()) const {
        return IsInvokingAction(Action::Bind(static_cast<T*>(const_cast<Component*>(this)), fn));
    }
    void CancelInvoke();  // every pending call of this component
    bool IsInvoking() const;

    // Runs the routine up to its first wait at once; returns 0 if the object is inactive.
    CoroutineId StartCoroutine(Coroutine routine);
    void StopCoroutine(CoroutineId id);
    void StopAllCoroutines();

    // Physics messages, sent by the physics layer after each step.
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

    // Application state, sent to every awake component.
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}

protected:
    Component() = default;
    // A class with a kind bit adds it in its constructor; derived classes inherit it.
    void AddKind(uint32_t bit) { _kinds |= bit; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The defaults clear a flag so that the scene stops calling components that do not
    // override them.
    virtual void Update() { _wants &= ~kWantsUpdate; }
    virtual void LateUpdate() { _wants &= ~kWantsLateUpdate; }
    virtual void FixedUpdate() { _wants &= ~kWantsFixedUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Scene;
    friend class GameObject;

    void InvokeAction(Action action, float delay);
    void CancelInvokeAction(const Action& action);
    bool IsInvokingAction(const Action& action) const;

    static constexpr unsigned kWantsUpdate = 1, kWantsLateUpdate = 2, kWantsFixedUpdate = 4;

    GameObject* _gameObject = nullptr;
    uint32_t _kinds = 0;
    bool _enabled = true;
    bool _awake = false;
    bool _started = false;
    bool _onEnabledCalled = false;  // between OnEnable and OnDisable
    bool _startQueued = false;
    bool _destroyQueued = false;
    unsigned _wants = kWantsUpdate | kWantsLateUpdate | kWantsFixedUpdate;
    int _runIndex = -1;  // position in the scene's list of started components
};

// A class that owns a kind bit: `static constexpr uint32_t kKind` and `using KindClass` naming
// the class itself, so that a derived class without a bit of its own is not taken for it.
template <class T>
concept KindedComponent = requires {
    { T::kKind } -> std::convertible_to<uint32_t>;
    typename T::KindClass;
}
&&std::is_same_v<typename T::KindClass, T>;

// The component as a T, or null: a bit test for kinded classes, a dynamic_cast for the rest.
template <class T>
T* ComponentAs(Component* c) {
    if constexpr (KindedComponent<T>)
        return c && (c->kinds() & T::kKind) ? static_cast<T*>(c) : nullptr;
    else
        return dynamic_cast<T*>(c);
}

}  // namespace engine
