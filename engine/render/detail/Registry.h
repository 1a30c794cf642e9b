#pragma once

#include <algorithm>
#include <vector>

namespace engine {
class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;
class TrailRenderer;
}  // namespace engine

namespace engine::detail {

// Every enabled drawable component, so the renderer never walks the object tree. Components
// join in OnEnable and leave in OnDisable (and in their destructor, should that come first).
struct RenderLists {
    // Room for a full board and its effects, so enabling one more in play does not grow them.
    RenderLists() {
        meshes.reserve(2048);
        particles.reserve(256);
        trails.reserve(64);
    }
    std::vector<Camera*> cameras;
    std::vector<Light*> lights;
    std::vector<MeshRenderer*> meshes;
    std::vector<ParticleSystem*> particles;
    std::vector<TrailRenderer*> trails;
};
RenderLists& Lists();

template <class T>
void Join(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
template <class T>
void Leave(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
}

}  // namespace engine::detail
