/*
 * Holds the render state shared by the process: lists of enabled cameras, lights and mesh
 * renderers, plus the sky and ambient colour. Components join their list in OnEnable and leave it
 * in OnDisable or on destruction, and the main() lookups read those lists. The camera's
 * field-of-view and screen projection maths are here too.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/detail/Matrix4.h"
#include "engine/render/detail/Registry.h"

namespace engine {

namespace detail {
RenderLists& Lists() {
    // Built on the first call, so it is ready however early a component joins.
    static RenderLists lists;
    return lists;
}
}  // namespace detail

namespace {
std::shared_ptr<const SkyMaterial> g_skybox;
Color g_ambient{0.45f, 0.45f, 0.5f, 1};
}  // namespace

Camera* Camera::main() {
    Camera* best = nullptr;
    // The comparison is strict, so among equal depths the camera earlier in the list wins.
    for (Camera* c : detail::Lists().cameras)
        if (!best || c->depth < best->depth) best = c;
    return best;
}

float Camera::FieldOfViewFor(float aspect) const {
    if (!(minHorizontalFieldOfView > 0) || !(aspect > 0)) return fieldOfView;
    const float halfH = minHorizontalFieldOfView * 0.5f * Mathf::Deg2Rad;
    // A minimum of 60 at aspect 0.5 gives tan(30) / 0.5 = 1.155, an arctangent of 49.1 and so
    // about 98.2 degrees vertically.
    const float needed = 2.f * std::atan(std::tan(halfH) / aspect) * Mathf::Rad2Deg;
    // The cap keeps the angle clear of 180, where the projection's tangent diverges.
    return std::min(std::max(fieldOfView, needed), 170.f);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world, Vector2 screenSize) const {
    const Transform& t = transform();
    const float aspect = screenSize.y > 0 ? screenSize.x / screenSize.y : 1.f;
    const auto view = detail::Matrix4::View(t.position(), t.forward(), t.up());
    const auto proj =
        detail::Matrix4::Perspective(FieldOfViewFor(aspect), aspect, nearClip, farClip);
    const Vector3 eye = view.MultiplyPoint3x4(world);
    const Vector3 ndc = proj.MultiplyPoint(eye);
    // NDC runs from -1 to 1, so x = 0.5 on a 1080 pixel wide screen lands at 810. View space looks
    // down negative z, hence the flipped sign.
    return {(ndc.x * 0.5f + 0.5f) * screenSize.x, (ndc.y * 0.5f + 0.5f) * screenSize.y, -eye.z};
}

void Camera::OnEnable() {
    detail::Join(detail::Lists().cameras, this);
}
void Camera::OnDisable() {
    detail::Leave(detail::Lists().cameras, this);
}
Camera::~Camera() {
    // Covers destruction without a prior OnDisable, which would leave a dangling pointer in the
    // list.
    detail::Leave(detail::Lists().cameras, this);
}

Light* Light::main() {
    auto& lights = detail::Lists().lights;
    return lights.empty() ? nullptr : lights.front();
}
void Light::OnEnable() {
    detail::Join(detail::Lists().lights, this);
}
void Light::OnDisable() {
    detail::Leave(detail::Lists().lights, this);
}
Light::~Light() {
    detail::Leave(detail::Lists().lights, this);
}

Material& MeshRenderer::material() {
    // Copies the material on first access, so edits through the result do not reach other
    // renderers sharing the original. Later calls return the same copy until sharedMaterial is
    // assigned another one.
    if (!sharedMaterial || sharedMaterial != _owned) {
        sharedMaterial = sharedMaterial ? std::make_shared<Material>(*sharedMaterial)
                                        : std::make_shared<Material>();
        _owned = sharedMaterial;
    }
    return *sharedMaterial;
}
void MeshRenderer::OnEnable() {
    detail::Join(detail::Lists().meshes, this);
}
void MeshRenderer::OnDisable() {
    detail::Leave(detail::Lists().meshes, this);
}
MeshRenderer::~MeshRenderer() {
    detail::Leave(detail::Lists().meshes, this);
}

namespace RenderSettings {
void SetSkybox(std::shared_ptr<const SkyMaterial> sky) {
    g_skybox = std::move(sky);
}
std::shared_ptr<const SkyMaterial> skybox() {
    return g_skybox;
}
void SetAmbientColor(Color c) {
    g_ambient = c;
}
Color ambientColor() {
    return g_ambient;
}
}  // namespace RenderSettings

}  // namespace engine
