#pragma once

#include <optional>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"
#include "engine/render/detail/Gl.h"
#include "engine/render/detail/GpuResources.h"
#include "engine/render/detail/Matrix4.h"
#include "engine/render/detail/SceneTarget.h"
#include "engine/render/detail/Shaders.h"

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class Scene;

// The renderer's GL objects and the scratch arrays it refills every frame (kept so that a
// steady frame allocates nothing).
struct Renderer::Impl {
    bool es = false;
    GLuint programs[static_cast<int>(detail::ShaderKind::Count)] = {};
    detail::GpuResources resources;
    GLuint instanceVbo = 0;
    GLuint particleVao = 0, particleQuadVbo = 0, particleInstanceVbo = 0;
    GLuint immediateVao = 0, immediateVbo = 0;
    GLuint emptyVao = 0;  // the sky draws from gl_VertexID alone
    GLuint shadowFbo = 0, shadowDepth = 0;
    bool shadowsOn = true;  // off: no shadow pass (the map stays for the lit shader)
    GLuint atlasTexture = 0;
    std::optional<detail::SceneTarget> sceneTarget;
    GLuint drawTarget = 0;  // the framebuffer this frame draws into
    uint32_t atlasVersion = 0;
    static constexpr int kShadowSize = 2048;

    struct Item {
        uint64_t meshId;
        GLuint texture;  // a plain 2D texture, 0 when none or the face array carries it
        bool transparent;
        bool castShadows;
        int mainRank;  // position in the main pass, to keep the shadow pass's ties in order
        detail::GpuResources::GpuMesh* mesh;
        float instance[24];  // model matrix, colour, params
    };
    struct Batch {
        detail::GpuResources::GpuMesh* mesh;
        GLuint texture;
        bool transparent;
        int first, count;
    };
    struct ImmediateVertex {
        float x, y, z, u, v, r, g, b, a;
    };
    struct OverlayRun {
        GLuint texture;
        int mode;  // as the immediate shader's uUseTex
        int first, count;
        bool behindScene;  // drawn over the sky, before the meshes
    };
    std::vector<Item> items;
    std::vector<int> order;
    std::vector<Batch> batches;
    std::vector<float> instanceData;
    std::vector<float> particleData;
    std::vector<ImmediateVertex> trailVertices;
    std::vector<ImmediateVertex> overlayVertices;
    std::vector<OverlayRun> overlayRuns;
    std::vector<std::shared_ptr<Texture>> overlayTextures;  // alive until drawn
    struct ClipRect {
        float x0, y0, x1, y1;
    };
    std::vector<ClipRect> overlayClips;  // the last one applies
    bool overlayBehind = false;          // where the overlay drawing goes now
    int behindRuns = 0;                  // runs of this frame drawn behind the scene
    // Appends an axis-aligned quad cut to the clip (nothing when it lies outside).
    void AddOverlayQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                        float v1, Color c);
    // Starts a run unless the last one draws the same way.
    void UseOverlayRun(GLuint texture, int mode);
    int drawCalls = 0;
    int frames = 0;

    // What the scene passes of one frame share (RendererPasses.cpp).
    struct Frame {
        Scene* scene = nullptr;
        Camera* camera = nullptr;
        Light* light = nullptr;
        int width = 0, height = 0;
        detail::Matrix4 viewProj;
        detail::Matrix4 lightViewProj;
        Vector3 lightDir{0, -1, 0};
        Vector3 castersMin{1e30f, 1e30f, 1e30f}, castersMax{-1e30f, -1e30f, -1e30f};
        std::size_t mainBatches = 0;  // batches past these are the shadow pass's
        bool shadows = false;
    };
    // The scene passes, in the order they draw.
    bool BeginFrame(Scene& scene, int width, int height, Frame& f);
    void CollectMeshes(Frame& f);
    void BatchMeshes(Frame& f);
    void DrawShadowMap(Frame& f);
    void DrawSky(const Frame& f);
    void DrawMeshes(const Frame& f, RenderStats& stats);
    void DrawParticles(const Frame& f);
    void DrawTrails(const Frame& f);
};

}  // namespace engine
