/*
 * Keeps an object's components and its activation state, and tells the scene when either changes.
 * Attach and SetActive leave the waking to the scene; while _building is set they hold it back,
 * and Scene::EndBuild does it for the finished tree. Activation spreads from parent to child
 * through RefreshActiveInHierarchy.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : _scene(&scene), _name(std::move(name)) {
    auto t = std::unique_ptr<Transform>(new Transform());
    _transform = t.get();
    _transform->_gameObject = this;
    // Marked awake by hand, so WakeComponent does not call Awake on the transform.
    _transform->_awake = true;
    _components.push_back(std::move(t));
}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component& ref = *c;
    ref._gameObject = this;
    _components.push_back(std::move(c));
    _scene->NoteChange(*this);
    if (!_building && _activeInHierarchy && !_scene->_tearingDown) _scene->WakeComponent(ref);
}

void GameObject::SetActive(bool value) {
    if (_activeSelf == value) return;
    _activeSelf = value;
    _scene->NoteChange(*this);
    Transform* parent = _transform->parent();
    RefreshActiveInHierarchy(parent ? parent->gameObject()._activeInHierarchy : true);
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    bool now = parentActive && _activeSelf;
    // An unchanged result ends the walk here, since it cannot alter the children's state either.
    if (now == _activeInHierarchy) return;
    _activeInHierarchy = now;
    _scene->NoteChange(*this);
    if (!_building && !_scene->_tearingDown) {
        if (now)
            _scene->Activate(*this);
        else
            _scene->Deactivate(*this);
    }
    // Callbacks above may add children; index so that growth is safe.
    for (std::size_t i = 0; i < _transform->_children.size(); ++i)
        _transform->_children[i]->gameObject().RefreshActiveInHierarchy(_activeInHierarchy);
}

}  // namespace engine
