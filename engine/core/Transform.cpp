/*
 * Keeps local pose values as the source of truth and derives world values from them lazily.
 * Setters write local values, converting world input through the parent, then mark the whole
 * subtree dirty. World getters climb to the nearest clean ancestor and fill the caches on the way
 * back down. The hierarchy methods edit the parent link and the parent's child list together, so
 * the two must always agree.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
float SafeDiv(float a, float b) {
    // A scale axis of about zero has no inverse; giving 0 keeps infinities and NaN out of the
    // local values.
    return b > -1e-8f && b < 1e-8f ? 0.f : a / b;
}
Vector3 SafeDiv(Vector3 a, Vector3 b) {
    return {SafeDiv(a.x, b.x), SafeDiv(a.y, b.y), SafeDiv(a.z, b.z)};
}
}  // namespace

// Visits every descendant even when this one is already dirty, because each version must grow on
// every move for those who compare it.
void Transform::MarkDirty() {
    _dirty = true;
    ++_version;
    for (Transform* c : _children)
        c->MarkDirty();
}

void Transform::UpdateWorld() const {
    // A clean transform has clean ancestors, since marking dirty reaches all descendants, so the
    // cache can be used without looking up the chain.
    if (!_dirty) return;
    if (_parent) {
        _parent->UpdateWorld();
        _worldRotation = (_parent->_worldRotation * _localRotation).Normalized();
        _worldScale = Vector3::Scale(_parent->_worldScale, _localScale);
        // Scale, then rotate, then offset: an unrotated parent at x = 10 with scale 2 puts a child
        // at local x = 3 at world x = 16.
        _worldPosition =
            _parent->_worldPosition +
            _parent->_worldRotation * Vector3::Scale(_parent->_worldScale, _localPosition);
    } else {
        _worldPosition = _localPosition;
        _worldRotation = _localRotation;
        _worldScale = _localScale;
    }
    _dirty = false;
}

void Transform::SetLocalPosition(Vector3 p) {
    _localPosition = p;
    MarkDirty();
}

void Transform::SetLocalRotation(Quaternion q) {
    _localRotation = q.Normalized();
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 s) {
    _localScale = s;
    MarkDirty();
}

Vector3 Transform::position() const {
    UpdateWorld();
    return _worldPosition;
}

Quaternion Transform::rotation() const {
    UpdateWorld();
    return _worldRotation;
}

Vector3 Transform::lossyScale() const {
    UpdateWorld();
    return _worldScale;
}

void Transform::SetPosition(Vector3 p) {
    _localPosition = _parent ? _parent->InverseTransformPoint(p) : p;
    MarkDirty();
}

void Transform::SetRotation(Quaternion q) {
    // The parent's inverse goes on the left because the world rotation is parent times local.
    _localRotation = (_parent ? _parent->rotation().Inverse() * q : q).Normalized();
    MarkDirty();
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    if (_parent) {
        _localPosition = _parent->InverseTransformPoint(p);
        _localRotation = (_parent->rotation().Inverse() * q).Normalized();
    } else {
        _localPosition = p;
        _localRotation = q.Normalized();
    }
    MarkDirty();
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    UpdateWorld();
    return _worldPosition + _worldRotation * Vector3::Scale(_worldScale, local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    UpdateWorld();
    // Undoes TransformPoint in reverse order: with the parent above, world x = 16 gives (16 - 10)
    // / 2 = 3.
    return SafeDiv(_worldRotation.Inverse() * (world - _worldPosition), _worldScale);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    // Walking up from the new parent also catches the object itself, so no cycle can form and the
    // recursive walks end.
    for (Transform* p = parent; p; p = p->_parent) {
        if (p == this) {
            Log::Error("engine: cannot parent '" + gameObject().name() + "' under its own child");
            return;
        }
    }
    Scene& scene = gameObject().scene();
    scene.NoteChange(gameObject());
    if (_parent) scene.NoteChange(_parent->gameObject());
    if (parent) scene.NoteChange(parent->gameObject());
    // Read before relinking: a dirty cache would otherwise be computed from the new parent.
    Vector3 pos = position();
    Quaternion rot = rotation();
    Vector3 scale = lossyScale();
    if (_parent) {
        auto& sib = _parent->_children;
        sib.erase(std::find(sib.begin(), sib.end(), this));
    }
    _parent = parent;
    if (parent) parent->_children.push_back(this);
    if (worldPositionStays) {
        if (parent) {
            _localPosition = parent->InverseTransformPoint(pos);
            _localRotation = (parent->rotation().Inverse() * rot).Normalized();
            // Where the parent's scale is zero on an axis, this becomes 0 and the old world scale
            // is not kept.
            _localScale = SafeDiv(scale, parent->lossyScale());
        } else {
            _localPosition = pos;
            _localRotation = rot;
            _localScale = scale;
        }
    }
    MarkDirty();
    // Runs after the links and pose are in place; a top-level object counts as having an active
    // parent.
    gameObject().RefreshActiveInHierarchy(parent ? parent->gameObject().activeInHierarchy() : true);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return _children[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!_parent) return 0;
    const auto& sib = _parent->_children;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;
    gameObject().scene().NoteChange(_parent->gameObject());
    auto& sib = _parent->_children;
    sib.erase(std::find(sib.begin(), sib.end(), this));
    // The index counts the list without this child: in A, B, C, moving A to 2 gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (_parent) SetSiblingIndex(static_cast<int>(_parent->_children.size()));
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &ancestor) return true;
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        // The first match is final: a later sibling of the same name is not tried if the rest of
        // the path fails.
        for (Transform* c : at->_children)
            if (c->gameObject().name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    // An empty path never leaves this transform and counts as not found.
    return at == this ? nullptr : const_cast<Transform*>(at);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->_parent)
        t = t->_parent;
    return *t;
}

}  // namespace engine
