#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/Template.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// Owns every game object and runs the frame loop. One scene is active at a time; the free
// functions Instantiate and Destroy and the Time functions act on it.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    static Scene* Active();

    // A new object at the top level or under parent; woken at once unless a build is open.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Runs the template's recipe under a new root and wakes the tree.
    GameObject& Instantiate(const Template& tmpl, Transform* parent = nullptr);
    GameObject& Instantiate(const Template& tmpl, Vector3 position, Quaternion rotation,
                            Transform* parent = nullptr);
    // Objects made between BeginBuild and EndBuild are woken together at EndBuild, in the
    // order they were made (how the game scene is assembled). Builds nest.
    void BeginBuild();
    void EndBuild();

    // Destroys the object with its children, or the component, at the end of the frame.
    void Destroy(GameObject* object);
    void Destroy(Component* component);

    // Grows with every change to a watched object (see GameObject::Watch).
    uint32_t watchedChanges() const { return _watchedChanges; }
    // Bumps the count when the object is watched.
    void NoteChange(const GameObject& object) {
        if (object.watched()) ++_watchedChanges;
    }
    std::size_t SystemCount() const { return _systems.size(); }

    // Top-level objects.
    void GetRootObjects(std::vector<GameObject*>& out) const;
    GameObject* Find(std::string_view name) const;  // first object with the name
    std::size_t ObjectCount() const { return _objects.size(); }

    // One frame: dt seconds of unscaled game time and realDt seconds of real time.
    void RunFrame(float dt, float realDt);
    void RunFrame(float dt) { RunFrame(dt, dt); }

    // Real time that went by outside frames. The windowed shell adds it before each pause or
    // return notice, so the notice reads real time as of that moment.
    void PassRealTime(double seconds) { _clock.realtime += seconds > 0 ? seconds : 0; }
    // Tells every awake component the application went to the background or came back.
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return _appPaused; }
    // Tells every awake component the application is quitting.
    void NotifyQuit();

    // Systems run at fixed points of the frame; the scene owns them.
    template <class T>
    T* GetSystem() const {
        for (const auto& s : _systems)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *s;
        _systems.push_back(std::move(s));
        return ref;
    }
    template <class T>
    T& GetOrAddSystem() {
        if (T* t = GetSystem<T>()) return *t;
        return AddSystem<T>();
    }

    // The clock (read through engine::Time).
    struct Clock {
        double time = 0, unscaledTime = 0, realtime = 0, fixedTime = 0;
        float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1;
        int frameCount = 0;
        bool inFixedStep = false;
        double fixedAccumulator = 0;
    };
    const Clock& clock() const { return _clock; }
    Clock& clock() { return _clock; }
    static constexpr float kFixedDeltaTime = 0.02f;
    // Catch-up fixed steps per frame at most, so a long frame cannot spiral.
    static constexpr int kMaxFixedStepsPerFrame = 8;

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    friend struct WaitForSeconds;
    friend struct WaitForSecondsRealtime;
    friend struct WaitForFrame;
    friend struct WaitForEndOfFrame;
    friend struct WaitUntil;

    struct PendingCall {
        Action action;
        Component* owner;
        ObjectId ownerId;
        double due;
        bool done;
    };
    struct Routine {
        Coroutine::HandleType handle;
        Component* owner;
        ObjectId ownerId;
        CoroutineId id;
        bool stopped;
    };

    void WakeComponent(Component& c);
    void Activate(GameObject& go);    // object became active in hierarchy
    void Deactivate(GameObject& go);  // object stopped being active in hierarchy
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void WakeBuilt(std::size_t firstBuilt);
    void RunPendingStarts();
    void RunCoroutines(bool endOfFrame);
    void RunPendingCalls();
    void DestroyQueued();
    void DestroyNow(GameObject& go);
    void DestroyComponentNow(Component& c);
    void ForgetComponent(Component& c);
    void TearDown();
    void ResumeRoutine(std::size_t index);
    void StopRoutinesOf(const Component* owner);
    void StopRoutine(Routine& r);
    void Compact();

    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<std::unique_ptr<SceneSystem>> _systems;
    std::vector<Component*> _running;  // started components; null slots compacted after destroys
    std::vector<Handle<Component>> _pendingStart;
    std::vector<Handle<GameObject>> _destroyObjects;
    std::vector<Handle<Component>> _destroyComponents;
    std::vector<GameObject*> _built;                // objects made inside an open build
    std::vector<Handle<GameObject>> _builtHandles;  // EndBuild's scratch, kept for its capacity
    int _buildDepth = 0;
    std::vector<PendingCall> _calls;
    std::vector<Routine> _routines;
    CoroutineId _nextRoutineId = 1;
    CoroutineId _runningRoutine = 0;  // the routine being resumed, which cannot be freed yet
    bool _objectsHaveHoles = false;
    bool _runningHasHoles = false;
    bool _appPaused = false;
    bool _tearingDown = false;
    uint32_t _watchedChanges = 0;
    Clock _clock;
};

// The active scene's Instantiate and Destroy.
GameObject& Instantiate(const Template& tmpl, Transform* parent = nullptr);
GameObject& Instantiate(const Template& tmpl, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
void Destroy(GameObject* object);
void Destroy(Component* component);

}  // namespace engine
