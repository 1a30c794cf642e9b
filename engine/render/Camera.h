#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"

namespace engine {

enum class CameraClear { Skybox, SolidColor };

// A perspective camera at its transform, looking along its forward. Behind the scene it draws
// a SkyGradient on the same object if there is one, else the RenderSettings sky (Skybox), else
// its background colour.
class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    // When set (degrees), screens narrower than this keeps widen the vertical field of view
    // so that the horizontal one never drops below it: a board framed for 9:16 stays whole
    // on a taller phone.
    float minHorizontalFieldOfView = 0;
    float nearClip = 0.3f;
    float farClip = 200;
    CameraClear clearFlags = CameraClear::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    int depth = 0;  // cameras draw from low to high depth

    // The vertical field of view used on a screen of this aspect (width / height).
    float FieldOfViewFor(float aspect) const;

    // The enabled camera with the lowest depth, or null.
    static Camera* main();

    // Screen pixels from the bottom-left corner for a screen of the given size, z the distance
    // in front of the camera (negative: behind it).
    Vector3 WorldToScreenPoint(Vector3 world, Vector2 screenSize) const;

    ~Camera() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

enum class GradientDirection { Vertical, Horizontal };

// A colour gradient drawn behind the scene by the camera on the same object: vertical runs
// from the bottom of the screen (time 0) to the top (time 1), horizontal from left to right.
class SkyGradient : public Component {
public:
    Gradient gradient{{0.95f, 0.9f, 0.85f, 1}, {0.55f, 0.7f, 0.95f, 1}};
    GradientDirection direction = GradientDirection::Vertical;

    void SetGradient(const Gradient& g, GradientDirection d = GradientDirection::Vertical) {
        gradient = g;
        direction = d;
        SetDirty();
    }
    // Marks the gradient for redrawing after its keys were edited in place.
    void SetDirty() { ++_version; }
    uint32_t version() const { return _version; }

private:
    uint32_t _version = 1;
};

// A directional light shining along its transform's forward, with soft shadows.
class Light : public Component {
public:
    Color color{1, 1, 1, 1};
    float intensity = 1;
    bool shadows = true;
    float shadowStrength = 0.6f;  // 0: no darkening, 1: black shadows
    float shadowSoftness = 1.5f;  // filter radius in shadow-map texels

    // The first enabled light, or null.
    static Light* main();

    ~Light() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// What every camera shares: the sky material and the ambient light. Process-wide, as the sky
// follows the level and not a camera.
namespace RenderSettings {
void SetSkybox(std::shared_ptr<const SkyMaterial> sky);
std::shared_ptr<const SkyMaterial> skybox();
void SetAmbientColor(Color c);
Color ambientColor();
}  // namespace RenderSettings

}  // namespace engine
