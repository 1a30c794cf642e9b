/*
 * Owns the objects and systems of a scene and drives them frame by frame. A component goes through
 * WakeComponent and EnableComponent into _pendingStart; RunPendingStarts then moves it to
 * _running, the list that the update walks follow. Destroy only queues: DestroyQueued frees things
 * near the end of RunFrame, leaving null holes in the lists that Compact closes. Callbacks may add
 * objects, components, calls or routines while a list is being walked, so such loops go by index
 * and fetch the entry again instead of holding iterators.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {
Scene* g_active = nullptr;
// Waits compare times with a little slack so that 6 frames of 1/60 s make 0.1 s.
constexpr double kTimeSlack = 1e-6;
}  // namespace

Scene::Scene() {
    if (g_active) Log::Warning("engine: a second scene became active");
    g_active = this;
    // The game runs about 2,000 components once every window has opened.
    _running.reserve(4096);
    _calls.reserve(256);
    _routines.reserve(256);
    _pendingStart.reserve(256);
    _destroyObjects.reserve(256);
}

Scene::~Scene() {
    TearDown();
    // A scene made later may have taken over as the active one; destroying this one must not clear
    // that.
    if (g_active == this) g_active = nullptr;
}

Scene* Scene::Active() {
    return g_active;
}

// ---------------------------------------------------------------------------------------------
// Objects

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    // GameObject's constructor is private and the scene its friend, so std::make_unique could not
    // call it.
    auto go = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject& ref = *go;
    // The object's slot in _objects. DestroyNow frees the object through it, so Compact must
    // update it on each move.
    ref._sceneIndex = _objects.size();
    _objects.push_back(std::move(go));
    // Within a build the object is only listed; _building holds back its callbacks until the
    // outermost EndBuild.
    if (_buildDepth > 0) {
        ref._building = true;
        _built.push_back(&ref);
    }
    if (parent) {
        NoteChange(parent->gameObject());
        ref._transform->_parent = parent;
        parent->_children.push_back(ref._transform);
        // A new object has its own flag on, so the parent's state alone decides. Nothing needs
        // waking yet, as it holds only its transform.
        ref._activeInHierarchy = parent->gameObject().activeInHierarchy();
    }
    return ref;
}

void Scene::BeginBuild() {
    ++_buildDepth;
}

void Scene::EndBuild() {
    if (_buildDepth == 0) {
        Log::Error("engine: EndBuild without BeginBuild");
        return;
    }
    // Only the outermost build wakes anything. When a recipe instantiates another template the
    // depth goes 2 to 1 here and returns, then 1 to 0 wakes both trees together.
    if (--_buildDepth > 0) return;
    // Activation may instantiate more; those builds use the scratch lists afresh.
    std::vector<Handle<GameObject>> handles;
    // Takes over the scratch list's storage and leaves the member empty, so an EndBuild reached
    // from an Awake below cannot overwrite the list being walked.
    handles.swap(_builtHandles);
    handles.assign(_built.begin(), _built.end());
    // Cleared on the whole batch before the first Awake, so a callback that changes another new
    // object takes effect at once. Waking that object again below is harmless, since _awake and
    // _onEnabledCalled stop repeats.
    for (GameObject* go : _built)
        go->_building = false;
    _built.clear();
    for (auto& h : handles)
        if (GameObject* go = h.Get(); go && go->activeInHierarchy()) Activate(*go);
    handles.clear();
    // A nested build may have put its own buffer back meanwhile; the larger of the two is kept for
    // reuse.
    if (handles.capacity() > _builtHandles.capacity()) handles.swap(_builtHandles);
}

// The recipe runs inside the build, so the first Awake already sees the complete tree.
GameObject& Scene::Instantiate(const Template& tmpl, Transform* parent) {
    BeginBuild();
    GameObject& root = CreateObject(tmpl.name, parent);
    if (tmpl.build) tmpl.build(root);
    EndBuild();
    return root;
}

GameObject& Scene::Instantiate(const Template& tmpl, Vector3 position, Quaternion rotation,
                               Transform* parent) {
    BeginBuild();
    GameObject& root = CreateObject(tmpl.name, parent);
    if (tmpl.build) tmpl.build(root);
    // Placed before EndBuild, so that Awake and OnEnable find the object at its final position.
    root.transform().SetPositionAndRotation(position, rotation);
    EndBuild();
    return root;
}

void Scene::Destroy(GameObject* object) {
    if (!object || object->_destroyQueued || _tearingDown) return;
    // The flag keeps a second request in the same frame from queueing the object twice. The object
    // stays usable until DestroyQueued.
    object->_destroyQueued = true;
    _destroyObjects.emplace_back(object);
}

void Scene::Destroy(Component* component) {
    if (!component || component->_destroyQueued || _tearingDown) return;
    // GameObject keeps a raw pointer to its transform, which would dangle if the component went
    // alone.
    if (dynamic_cast<Transform*>(component)) {
        Log::Error("engine: a transform cannot be destroyed; destroy its object");
        return;
    }
    component->_destroyQueued = true;
    _destroyComponents.emplace_back(component);
}

void Scene::GetRootObjects(std::vector<GameObject*>& out) const {
    for (const auto& o : _objects)
        if (o && !o->transform().parent()) out.push_back(o.get());
}

// Returns the first match in list order, inactive objects included. The null check skips holes
// that DestroyNow has left until Compact runs.
GameObject* Scene::Find(std::string_view name) const {
    for (const auto& o : _objects)
        if (o && o->name() == name) return o.get();
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void Scene::WakeComponent(Component& c) {
    GameObject& go = c.gameObject();
    if (!c._awake) {
        // Set before the call, so an Awake that switches its own object off and on does not run a
        // second time. Awake does not depend on the component's enabled flag; OnEnable does.
        c._awake = true;
        c.Awake();
    }
    // Asked again after Awake, which may have deactivated the object.
    if (go.activeInHierarchy()) EnableComponent(c);
}

void Scene::Activate(GameObject& go) {
    // Awake may add components or deactivate the object; index and re-check.
    for (std::size_t i = 0; i < go._components.size(); ++i) {
        if (!go.activeInHierarchy()) return;
        WakeComponent(*go._components[i]);
    }
}

void Scene::Deactivate(GameObject& go) {
    for (std::size_t i = 0; i < go._components.size(); ++i) {
        Component& c = *go._components[i];
        DisableComponent(c);
        // Deactivating an object ends its components' coroutines. Their delayed calls stay, since
        // RunPendingCalls drops a call only when its owner is dead.
        if (!_routines.empty()) StopRoutinesOf(&c);
    }
}

void Scene::EnableComponent(Component& c) {
    if (c._onEnabledCalled || !c._enabled || !c.gameObject().activeInHierarchy()) return;
    // Pairs the callbacks: OnDisable runs only after an OnEnable, and neither runs twice in a row.
    c._onEnabledCalled = true;
    c.OnEnable();
    // Start comes once in a component's life. _startQueued prevents a double entry when it is
    // disabled and enabled again before the next pass.
    if (!c._started && !c._startQueued) {
        c._startQueued = true;
        _pendingStart.emplace_back(&c);
    }
}

void Scene::DisableComponent(Component& c) {
    if (!c._onEnabledCalled) return;
    c._onEnabledCalled = false;
    c.OnDisable();
}

void Scene::RunPendingStarts() {
    // Start may enable more components; they join this same pass.
    for (std::size_t i = 0; i < _pendingStart.size(); ++i) {
        Component* c = _pendingStart[i].Get();
        if (!c) continue;
        // Cleared before the checks, so a component skipped because it is disabled now can be
        // queued again by its next EnableComponent.
        c->_startQueued = false;
        if (c->_started || !c->_onEnabledCalled) continue;
        c->_started = true;
        // The component keeps this slot while disabled, which is why the update walks also test
        // _onEnabledCalled.
        c->_runIndex = static_cast<int>(_running.size());
        _running.push_back(c);
        c->Start();
    }
    _pendingStart.clear();
}

// ---------------------------------------------------------------------------------------------
// Delayed calls and coroutines

void Scene::RunPendingCalls() {
    // Calls added by the actions below lie past n and wait for the next pass, even if already due.
    // Calls due in the same frame run in list order, not by due time.
    const std::size_t n = _calls.size();
    bool anyDone = false;
    for (std::size_t i = 0; i < n; ++i) {
        if (_calls[i].done) {
            anyDone = true;
            continue;
        }
        if (!Object::IsAlive(_calls[i].ownerId)) {
            _calls[i].done = anyDone = true;
            continue;
        }
        if (_clock.time + kTimeSlack < _calls[i].due) continue;
        _calls[i].done = anyDone = true;
        Action a = _calls[i].action;  // the call may schedule more and grow the list
        a();
    }
    if (anyDone)
        _calls.erase(std::remove_if(_calls.begin(), _calls.end(),
                                    [](const PendingCall& c) { return c.done; }),
                     _calls.end());
}

void Scene::StopRoutine(Routine& r) {
    // A stopped entry stays in the list with an empty handle, so indices held by a running pass
    // remain valid; RunCoroutines erases it later.
    if (!r.handle || r.stopped) return;
    r.stopped = true;
    // A routine cannot free its own frame while it runs; that happens when it suspends.
    if (r.id != _runningRoutine) {
        r.handle.destroy();
        r.handle = {};
    }
}

void Scene::StopRoutinesOf(const Component* owner) {
    for (auto& r : _routines)
        if (r.owner == owner) StopRoutine(r);
}

void Scene::ResumeRoutine(std::size_t index) {
    Coroutine::HandleType h = _routines[index].handle;
    CoroutineId id = _routines[index].id;
    // Saved so that a resume made from inside another routine gives that routine its id back.
    CoroutineId outer = _runningRoutine;
    _runningRoutine = id;
    // Cleared first, so that None after the resume means the body suspended without choosing a
    // wait; it then waits for the next frame.
    h.promise().wait = Coroutine::WaitKind::None;
    h.resume();
    _runningRoutine = outer;
    // The list may have grown while it ran; the index still names this routine.
    Routine& r = _routines[index];
    if (h.done() || r.stopped) {
        h.destroy();
        r.handle = {};
        r.stopped = true;
    } else if (h.promise().wait == Coroutine::WaitKind::None) {
        h.promise().wait = Coroutine::WaitKind::NextFrame;
        // The stamp blocks a resume in this frame: stamped in frame 7, the routine fails the test
        // 7 < 7 and passes it in frame 8.
        h.promise().frame = _clock.frameCount;
    }
}

void Scene::RunCoroutines(bool endOfFrame) {
    // Routines started during this pass are left for a later one.
    const std::size_t n = _routines.size();
    for (std::size_t i = 0; i < n; ++i) {
        Routine& r = _routines[i];
        if (!r.handle) continue;
        if (!Object::IsAlive(r.ownerId)) {
            StopRoutine(r);
            continue;
        }
        auto& p = r.handle.promise();
        bool ready = false;
        if (endOfFrame) {
            // No frame test here, so a routine that begins this wait during the frame resumes at
            // the end of the same frame.
            ready = p.wait == Coroutine::WaitKind::EndOfFrame;
        } else if (p.frame < _clock.frameCount) {
            switch (p.wait) {
                case Coroutine::WaitKind::Seconds:
                    ready = _clock.time + kTimeSlack >= p.until;
                    break;
                case Coroutine::WaitKind::RealSeconds:
                    ready = _clock.realtime + kTimeSlack >= p.until;
                    break;
                case Coroutine::WaitKind::NextFrame:
                    ready = true;
                    break;
                case Coroutine::WaitKind::Until:
                    ready = !p.condition || p.condition();
                    break;
                // Routines waiting for the end of the frame land here and are left for the other
                // pass.
                default:
                    break;
            }
        }
        if (ready) ResumeRoutine(i);
    }
    // Erased only after the loop, because ResumeRoutine relies on its index staying valid.
    if (!endOfFrame)
        _routines.erase(std::remove_if(_routines.begin(), _routines.end(),
                                       [](const Routine& r) { return !r.handle; }),
                        _routines.end());
}

// ---------------------------------------------------------------------------------------------
// Destruction

void Scene::ForgetComponent(Component& c) {
    if (c._runIndex >= 0) {
        // Nulled instead of erased: an update walk may be under way, and the other components'
        // _runIndex values must keep matching.
        _running[static_cast<std::size_t>(c._runIndex)] = nullptr;
        c._runIndex = -1;
        _runningHasHoles = true;
    }
    if (!_routines.empty()) StopRoutinesOf(&c);
}

void Scene::DestroyNow(GameObject& go) {
    Handle<GameObject> self(&go);
    NoteChange(go);
    // Sends OnDisable through the whole active subtree before the first OnDestroy.
    if (go.activeInHierarchy()) go.RefreshActiveInHierarchy(false);
    for (std::size_t i = 0; i < go._components.size(); ++i) {
        Component& c = *go._components[i];
        // A component that never woke gets no OnDestroy. The transform is left out by name, since
        // the constructor marks it awake.
        if (c._awake && &c != go._transform) c.OnDestroy();
    }
    // A callback may have led to this object's destruction already, and go would then be a
    // dangling reference.
    if (!self) return;
    // Children go first so that none outlives its parent.
    while (!go._transform->_children.empty())
        DestroyNow(go._transform->_children.back()->gameObject());
    for (auto& c : go._components)
        ForgetComponent(*c);
    if (Transform* parent = go._transform->_parent) {
        NoteChange(parent->gameObject());
        auto& sib = parent->_children;
        sib.erase(std::find(sib.begin(), sib.end(), go._transform));
        go._transform->_parent = nullptr;
    }
    // Frees the object and its components, so go must not be used after this line.
    _objects[go._sceneIndex].reset();
    _objectsHaveHoles = true;
}

void Scene::DestroyComponentNow(Component& c) {
    GameObject& go = c.gameObject();
    NoteChange(go);
    DisableComponent(c);
    if (c._awake) c.OnDestroy();
    ForgetComponent(c);
    // Looked up only now, since OnDestroy may have added components and moved the entries. Erasing
    // the entry frees c.
    auto it = std::find_if(go._components.begin(), go._components.end(),
                           [&](const auto& p) { return p.get() == &c; });
    if (it != go._components.end()) go._components.erase(it);
}

void Scene::DestroyQueued() {
    // OnDestroy may destroy more; those join this pass.
    for (std::size_t i = 0; i < _destroyComponents.size(); ++i)
        if (Component* c = _destroyComponents[i].Get()) DestroyComponentNow(*c);
    // A component queued from an OnDestroy in the object loop below stays listed until the next
    // call.
    _destroyComponents.clear();
    for (std::size_t i = 0; i < _destroyObjects.size(); ++i)
        if (GameObject* go = _destroyObjects[i].Get()) DestroyNow(*go);
    _destroyObjects.clear();
    Compact();
}

void Scene::Compact() {
    if (_runningHasHoles) {
        // Slides the live entries down in their order: A, null, C becomes A, C, and C's _runIndex
        // goes from 2 to 1. Keeping the order keeps components updating in the order they started.
        std::size_t w = 0;
        for (std::size_t r = 0; r < _running.size(); ++r) {
            if (!_running[r]) continue;
            _running[r]->_runIndex = static_cast<int>(w);
            _running[w++] = _running[r];
        }
        _running.resize(w);
        _runningHasHoles = false;
    }
    if (_objectsHaveHoles) {
        std::size_t w = 0;
        for (std::size_t r = 0; r < _objects.size(); ++r) {
            if (!_objects[r]) continue;
            _objects[r]->_sceneIndex = w;
            if (w != r) _objects[w] = std::move(_objects[r]);
            ++w;
        }
        _objects.resize(w);
        _objectsHaveHoles = false;
    }
}

void Scene::TearDown() {
    // Objects go before systems: their OnDestroy may still talk to physics or drawing.
    for (auto& r : _routines) {
        if (r.handle) r.handle.destroy();
        r.handle = {};
    }
    _routines.clear();
    _calls.clear();
    // An OnDestroy may create new objects, so the roots are destroyed in rounds, newest first. The
    // limit of 64 ends the loop if objects keep appearing; clear() below then frees the rest
    // without OnDestroy.
    for (int guard = 0; guard < 64 && !_objects.empty(); ++guard) {
        for (std::size_t i = _objects.size(); i-- > 0;) {
            GameObject* go = _objects[i].get();
            if (go && !go->transform().parent()) DestroyNow(*go);
        }
        Compact();
    }
    // Set only after the rounds, because RefreshActiveInHierarchy sends no OnDisable once it is
    // true.
    _tearingDown = true;
    _objects.clear();
    _running.clear();
    _pendingStart.clear();
    _systems.clear();
}

// ---------------------------------------------------------------------------------------------
// Application state

void Scene::SetApplicationPaused(bool paused) {
    _appPaused = paused;
    // The size is read on each turn, so objects created by a callback are told too. Inactive
    // objects are included if their components have woken.
    for (std::size_t i = 0; i < _objects.size(); ++i) {
        GameObject* go = _objects[i].get();
        if (!go) continue;
        for (std::size_t k = 0; k < go->_components.size(); ++k)
            if (go->_components[k]->_awake) go->_components[k]->OnApplicationPause(paused);
    }
}

void Scene::NotifyQuit() {
    for (std::size_t i = 0; i < _objects.size(); ++i) {
        GameObject* go = _objects[i].get();
        if (!go) continue;
        for (std::size_t k = 0; k < go->_components.size(); ++k)
            if (go->_components[k]->_awake) go->_components[k]->OnApplicationQuit();
    }
}

// ---------------------------------------------------------------------------------------------
// The frame

void Scene::RunFrame(float dt, float realDt) {
    // A negative step would run the clock backwards, so it counts as zero.
    if (dt < 0) dt = 0;
    _clock.frameCount += 1;
    _clock.unscaledDeltaTime = dt;
    // With timeScale 0 scaled time stands still: delayed calls and Seconds waits make no progress,
    // while Update and RealSeconds waits go on.
    _clock.deltaTime = dt * _clock.timeScale;
    _clock.time += _clock.deltaTime;
    _clock.unscaledTime += dt;
    _clock.realtime += realDt;

    // Systems are walked by index: a callback may add the first system of its kind.
    // 1. Input: the platform's events become pointer and key state for this frame.
    for (std::size_t i = 0; i < _systems.size(); ++i)
        _systems[i]->OnInput(*this);

    // 2. Update. Components enabled since the last frame start first. The walk covers the
    //    components started before it; ones started during it wait for the next frame.
    RunPendingStarts();
    for (std::size_t i = 0, n = _running.size(); i < n; ++i) {
        Component* c = _running[i];
        if (c && (c->_wants & Component::kWantsUpdate) && c->_onEnabledCalled) c->Update();
    }

    // 3. Coroutines, delayed calls, then tweens, all in the frame's scaled time.
    RunCoroutines(false);
    RunPendingCalls();
    for (std::size_t i = 0; i < _systems.size(); ++i)
        _systems[i]->OnAfterUpdate(*this);

    // 4. Fixed steps of 0.02 s of scaled time, as many as the frame covers, with a cap so a
    //    stalled frame does not spiral; the residue carries to the next frame.
    _clock.fixedAccumulator += _clock.deltaTime;
    // At 1/60 s per frame the first frame gathers 0.0167 and takes no step; the second reaches
    // 0.0333, takes one and carries 0.0133. Six frames gather 0.1 s and take five steps.
    int steps = 0;
    while (_clock.fixedAccumulator + kTimeSlack >= kFixedDeltaTime &&
           steps < kMaxFixedStepsPerFrame) {
        _clock.fixedAccumulator -= kFixedDeltaTime;
        _clock.fixedTime += kFixedDeltaTime;
        _clock.inFixedStep = true;
        // Lets a component enabled in Update or an earlier step start before this step's walk. In
        // a frame without a step it waits for the next frame.
        RunPendingStarts();
        for (std::size_t i = 0, n = _running.size(); i < n; ++i) {
            Component* c = _running[i];
            if (c && (c->_wants & Component::kWantsFixedUpdate) && c->_onEnabledCalled)
                c->FixedUpdate();
        }
        for (std::size_t i = 0; i < _systems.size(); ++i)
            _systems[i]->OnFixedStep(*this);
        _clock.inFixedStep = false;
        ++steps;
    }
    // Still more than a step behind at the cap: the backlog is dropped, so simulated time falls
    // behind scaled time instead of piling up work.
    if (steps == kMaxFixedStepsPerFrame && _clock.fixedAccumulator > kFixedDeltaTime)
        _clock.fixedAccumulator = 0;
    // The slack can let a step take slightly more than was gathered: 0.0199995 less 0.02 leaves
    // -0.0000005, which is reset to 0.
    if (_clock.fixedAccumulator < 0) _clock.fixedAccumulator = 0;

    // 5. LateUpdate: followers and cameras see this frame's final positions.
    for (std::size_t i = 0, n = _running.size(); i < n; ++i) {
        Component* c = _running[i];
        if (c && (c->_wants & Component::kWantsLateUpdate) && c->_onEnabledCalled) c->LateUpdate();
    }

    // 6. End of frame.
    RunCoroutines(true);
    for (std::size_t i = 0; i < _systems.size(); ++i)
        _systems[i]->OnEndOfFrame(*this);

    // 7. Destroys asked for during the frame; nothing above saw an object vanish mid-walk.
    DestroyQueued();

    // 8. Draw.
    for (std::size_t i = 0; i < _systems.size(); ++i)
        _systems[i]->OnDraw(*this);
}

// ---------------------------------------------------------------------------------------------

GameObject& Instantiate(const Template& tmpl, Transform* parent) {
    // Needs an active scene, as the pointer is not checked. The Destroy functions below go through
    // the object's own scene instead and accept null.
    return Scene::Active()->Instantiate(tmpl, parent);
}
GameObject& Instantiate(const Template& tmpl, Vector3 position, Quaternion rotation,
                        Transform* parent) {
    return Scene::Active()->Instantiate(tmpl, position, rotation, parent);
}
void Destroy(GameObject* object) {
    if (object) object->scene().Destroy(object);
}
void Destroy(Component* component) {
    if (component) component->scene().Destroy(component);
}

}  // namespace engine
