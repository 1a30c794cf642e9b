// The scene passes, one function each: shadow map, sky, opaque and transparent meshes,
// particles, trails.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/detail/Registry.h"
#include "engine/render/detail/RendererImpl.h"

namespace engine {

using detail::Matrix4;
using detail::ShaderKind;

namespace {

// One instance record is 24 floats, or 96 bytes: a 16-float matrix, 4 for colour and 4 for
// parameters. CollectMeshes fills it and BatchMeshes copies it with the literal 24, so all three
// must agree.
constexpr GLsizei kInstanceStride = 24 * sizeof(float);

// The registry's lists are not kept per scene, so each pass filters them with this test.
bool InScene(const Component& c, const Scene& scene) {
    return &c.gameObject().scene() == &scene && c.isActiveAndEnabled();
}

// Points the instance attributes (model matrix, colour, params) at a range of the buffer.
void BindInstances(GLuint vbo, int first, bool full) {
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    const int count = full ? 6 : 4;
    for (int a = 0; a < count; ++a) {
        const auto loc = static_cast<GLuint>(3 + a);
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(
            loc, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
            reinterpret_cast<void*>(static_cast<std::size_t>(first) * kInstanceStride +
                                    static_cast<std::size_t>(a) * 16));
        glVertexAttribDivisor(loc, 1);
    }
    // The depth pass needs the matrix alone. The mesh's vertex array remembers what the main pass
    // enabled, so locations 7 and 8 have to be turned off explicitly.
    for (int a = count; a < 6; ++a)
        glDisableVertexAttribArray(static_cast<GLuint>(3 + a));
}

// Whether a sphere reaches into the view of viewProj (planes taken from its rows).
bool InView(const Matrix4& vp, Vector3 c, float radius) {
    for (int plane = 0; plane < 6; ++plane) {
        const int row = plane / 2;
        const float sign = plane % 2 ? -1.f : 1.f;
        float p[4];
        for (int k = 0; k < 4; ++k)
            p[k] = vp.at(3, k) + sign * vp.at(row, k);
        // Dividing by the normal's length turns the result into a distance in world units,
        // comparable with the radius. A plane without a normal is skipped, so it rejects nothing
        // and does not divide by zero.
        const float len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        if (len > 0 && (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3]) / len < -radius) return false;
    }
    return true;
}

// The location is looked up by name at each use. GL gives -1 for a name the program does not have,
// and setting a uniform at -1 is silently ignored.
GLint U(GLuint prog, const char* name) {
    return glGetUniformLocation(prog, name);
}

}  // namespace

// One frame of the scene, pass by pass. The meshes are collected and batched first because the
// shadow map and the main pass draw the same instances from one buffer.
void Renderer::DrawScene(Scene& scene, int width, int height) {
    Impl& g = *_impl;
    Impl::Frame f;
    // The later passes use f.camera without testing it, so they must not run when this returns
    // false.
    if (!g.BeginFrame(scene, width, height, f)) return;
    g.CollectMeshes(f);
    g.BatchMeshes(f);
    g.DrawShadowMap(f);
    g.DrawSky(f);
    // Comes after the sky, which would paint over it, and before the meshes, which must cover it.
    DrawOverlay(width, height, true);  // pictures behind the level
    g.DrawMeshes(f, _stats);
    g.DrawParticles(f);
    g.DrawTrails(f);
    // The blended passes leave depth writes off and blending on; both are put back so the code
    // that follows starts from a known state.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// Clears the screen to the camera's colour and sets up the view; false (nothing more to draw)
// without a camera.
bool Renderer::Impl::BeginFrame(Scene& scene, int width, int height, Frame& f) {
    auto& lists = detail::Lists();
    f.scene = &scene;
    f.width = width;
    f.height = height;
    // One camera is drawn: the one with the lowest depth, so of depths 0, -1 and 2 the second
    // wins. On a tie the camera earlier in the list stays, because the comparison is strict.
    for (Camera* c : lists.cameras)
        if (InScene(*c, scene) && (!f.camera || c->depth < f.camera->depth)) f.camera = c;
    // The first active light in the list lights the scene; any further ones are ignored.
    for (Light* l : lists.lights)
        if (InScene(*l, scene)) {
            f.light = l;
            break;
        }

    glBindFramebuffer(GL_FRAMEBUFFER, drawTarget);
    glViewport(0, 0, width, height);
    // glClear obeys the depth mask, so with writes still off the old depth values would survive
    // into this frame.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    const Color bg = f.camera ? f.camera->backgroundColor : Color{0, 0, 0, 1};
    glClearColor(bg.r, bg.g, bg.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!f.camera) return false;

    if (f.light) f.lightDir = f.light->transform().forward().Normalized();
    const Transform& ct = f.camera->transform();
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const Matrix4 view = Matrix4::View(ct.position(), ct.forward(), ct.up());
    // Projection times view, so a point goes through the view first. The height is above zero
    // here, because Render does not draw into a window without area.
    f.viewProj = Matrix4::Perspective(f.camera->FieldOfViewFor(aspect), aspect, f.camera->nearClip,
                                      f.camera->farClip) *
                 view;
    return true;
}

// One instance record per mesh renderer, and the bounds of what casts shadows.
void Renderer::Impl::CollectMeshes(Frame& f) {
    items.clear();
    Vector3& lo = f.castersMin;
    Vector3& hi = f.castersMax;
    for (MeshRenderer* r : detail::Lists().meshes) {
        if (!InScene(*r, *f.scene) || !r->mesh) continue;
        auto* gpu = resources.Get(r->mesh);
        if (!gpu) continue;
        // Stands in for a missing material, and is made once rather than per renderer.
        static const Material kDefault;
        const Material& m = r->sharedMaterial ? *r->sharedMaterial : kDefault;
        // A texture with a layer in the face array travels as a number in the instance record and
        // leaves it.texture at 0. Objects that differ only in their face can therefore share one
        // batch. A negative layer means the texture, if there is one, is bound by itself and
        // separates batches.
        const int layer = resources.FaceLayer(m.mainTexture);
        Item it;
        it.meshId = r->mesh->id();
        it.texture = layer < 0 && m.mainTexture ? resources.Get(m.mainTexture) : 0;
        it.transparent = m.transparent;
        it.mesh = gpu;
        const Transform& t = r->transform();
        const Matrix4 model = Matrix4::TRS(t.position(), t.rotation(), t.lossyScale());
        const Vector3 c =
            model.MultiplyPoint3x4((r->mesh->boundsMin() + r->mesh->boundsMax()) * 0.5f);
        const Vector3 s = t.lossyScale();
        // Half the diagonal of the bounds times the largest scale gives a sphere that holds the
        // mesh however it is turned. A unit cube has a half diagonal of about 0.866; scaled by (2,
        // 1, 1) its radius becomes about 1.73. The absolute values keep a mirrored object's radius
        // positive.
        const float ext = ((r->mesh->boundsMax() - r->mesh->boundsMin()) * 0.5f).Magnitude() *
                          std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
        // What the camera does not see casts nothing: a cube waiting above the screen to drop
        // in would otherwise darken the board with the shadow of something not there.
        it.castShadows = r->castShadows && InView(f.viewProj, c, ext);
        // The order written here is fixed by the offsets in BindInstances: matrix at 0, colour at
        // 16, parameters from 20. The final 0 completes the last group of four.
        std::copy(model.m, model.m + 16, it.instance);
        it.instance[16] = m.color.r;
        it.instance[17] = m.color.g;
        it.instance[18] = m.color.b;
        it.instance[19] = m.color.a;
        it.instance[20] = static_cast<float>(layer);
        it.instance[21] = r->receiveShadows ? 1.f : 0.f;
        it.instance[22] = m.lit ? 1.f : 0.f;
        it.instance[23] = 0;
        items.push_back(it);
        // The shadow map is fitted around what casts shadows only: a large receiver (a ground
        // plane) would otherwise spread the map so thin that the shadows vanish.
        if (!it.castShadows || it.transparent) continue;
        lo = {std::min(lo.x, c.x - ext), std::min(lo.y, c.y - ext), std::min(lo.z, c.z - ext)};
        hi = {std::max(hi.x, c.x + ext), std::max(hi.y, c.y + ext), std::max(hi.z, c.z + ext)};
    }
}

// Sorts the instances into batches that share a mesh and a plain texture, opaque before
// transparent; the shadow casters follow as batches of one mesh each. Everything goes to the
// GPU in one buffer.
void Renderer::Impl::BatchMeshes(Frame& f) {
    // Indices are sorted instead of the items, so the sort does not move whole instance records
    // about.
    order.resize(items.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const auto& x = items[static_cast<std::size_t>(a)];
        const auto& y = items[static_cast<std::size_t>(b)];
        // When the two differ, x comes first exactly if y is the transparent one. DrawMeshes
        // relies on this: it turns blending on at the first transparent batch and does not turn it
        // off between batches.
        if (x.transparent != y.transparent) return y.transparent;
        if (x.meshId != y.meshId) return x.meshId < y.meshId;
        return x.texture < y.texture;
    });
    batches.clear();
    instanceData.clear();
    // Neighbours with equal keys join one batch, whose first instance is the number of records
    // written so far. Three opaque cubes with one texture and then a transparent one give a batch
    // at 0 with count 3 and a batch at 3 with count 1.
    for (int idx : order) {
        const auto& it = items[static_cast<std::size_t>(idx)];
        const int n = static_cast<int>(instanceData.size() / 24);
        if (batches.empty() || batches.back().mesh != it.mesh ||
            batches.back().texture != it.texture || batches.back().transparent != it.transparent)
            batches.push_back({it.mesh, it.texture, it.transparent, n, 0});
        batches.back().count++;
        instanceData.insert(instanceData.end(), it.instance, it.instance + 24);
    }
    // Shadow casters follow, batched by mesh alone.
    // Ties keep their main-pass order by comparing positions in it; std::stable_sort would
    // allocate a buffer every frame.
    for (std::size_t i = 0; i < order.size(); ++i)
        items[static_cast<std::size_t>(order[i])].mainRank = static_cast<int>(i);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const auto& x = items[static_cast<std::size_t>(a)];
        const auto& y = items[static_cast<std::size_t>(b)];
        return x.meshId != y.meshId ? x.meshId < y.meshId : x.mainRank < y.mainRank;
    });
    // Marks the border in the shared list: DrawMeshes draws the batches before it, DrawShadowMap
    // those from it on.
    const std::size_t mainBatches = batches.size();
    f.mainBatches = mainBatches;
    for (int idx : order) {
        const auto& it = items[static_cast<std::size_t>(idx)];
        if (!it.castShadows || it.transparent) continue;
        const int n = static_cast<int>(instanceData.size() / 24);
        // The first caster must open a new batch even when the last main batch has the same mesh;
        // otherwise it would be added to that batch and drawn twice in the main pass.
        if (batches.size() == mainBatches || batches.back().mesh != it.mesh)
            batches.push_back({it.mesh, 0, false, n, 0});
        batches.back().count++;
        // The record is copied again so that each caster batch is contiguous. After four main
        // instances the first caster is instance 4, even if it was also instance 1.
        instanceData.insert(instanceData.end(), it.instance, it.instance + 24);
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    // Both passes read this buffer, so it is filled once, before either of them draws. Giving it
    // new storage each frame lets the driver avoid waiting for draws still using the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData.size() * sizeof(float)),
                 instanceData.data(), GL_STREAM_DRAW);
}

// Depth from the light, fitted around the casters' bounds that CollectMeshes found.
void Renderer::Impl::DrawShadowMap(Frame& f) {
    // More batches than mainBatches means there is at least one caster. Without one, the bounds
    // were not fitted to anything, so the pass returns before reading them. DrawMeshes passes the
    // same flag to its shader, so a map left from an earlier frame is not applied.
    f.shadows =
        shadowsOn && f.light && f.light->shadows && shadowFbo && batches.size() > f.mainBatches;
    if (!f.shadows) return;
    const Vector3 lo = f.castersMin, hi = f.castersMax, lightDir = f.lightDir;
    const Vector3 centre = (lo + hi) * 0.5f;
    // Half the diagonal of the casters' box, so the map covers it from any light direction: a box
    // of 4 by 0 by 3 gives 2.5. The minimum of 0.5 keeps the projection from collapsing around
    // tiny casters.
    const float radius = std::max((hi - lo).Magnitude() * 0.5f, 0.5f);
    // An up vector parallel to the view direction gives no sideways axis, so a nearly vertical
    // light uses z instead.
    const Vector3 up = std::fabs(lightDir.y) > 0.99f ? Vector3{0, 0, 1} : Vector3{0, 1, 0};
    // The eye stands two radii back, so the casters' sphere lies between one and three radii away.
    // The clip planes at 0.5 and 3.5 leave half a radius spare on each side. For a radius of 2.5
    // the sphere spans 2.5 to 7.5 and the planes are at 1.25 and 8.75.
    const Matrix4 view = Matrix4::View(centre - lightDir * (radius * 2), lightDir, up);
    f.lightViewProj =
        Matrix4::Orthographic(-radius, radius, -radius, radius, radius * 0.5f, radius * 3.5f) *
        view;
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glViewport(0, 0, Impl::kShadowSize, Impl::kShadowSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    // The sky or overlay may have left the depth test off, and without it GL would write no depth
    // into the map.
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth a little away from the light, more on steep slopes, so a lit surface
    // does not shadow itself in stripes. Larger values would detach shadows from their objects.
    glPolygonOffset(1.5f, 2.f);
    const GLuint prog = programs[static_cast<int>(ShaderKind::Depth)];
    glUseProgram(prog);
    glUniformMatrix4fv(U(prog, "uLightViewProj"), 1, GL_FALSE, f.lightViewProj.m);
    for (std::size_t b = f.mainBatches; b < batches.size(); ++b) {
        glBindVertexArray(batches[b].mesh->vao);
        BindInstances(instanceVbo, batches[b].first, false);
        glDrawElementsInstanced(GL_TRIANGLES, batches[b].mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                batches[b].count);
        ++drawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    // The following passes bind no framebuffer of their own, so without this they would draw into
    // the shadow map at its size.
    glBindFramebuffer(GL_FRAMEBUFFER, drawTarget);
    glViewport(0, 0, f.width, f.height);
}

// The camera's gradient, else the level's sky, else nothing over the cleared colour. Drawn
// without depth, behind everything.
void Renderer::Impl::DrawSky(const Frame& f) {
    Camera* camera = f.camera;
    const SkyGradient* gradient = camera->GetComponent<SkyGradient>();
    // A disabled gradient counts as absent, so the level's sky can take its place.
    if (gradient && !gradient->isActiveAndEnabled()) gradient = nullptr;
    const auto skybox = RenderSettings::skybox();
    if (gradient || (camera->clearFlags == CameraClear::Skybox && skybox)) {
        // The whole arrays are uploaded whatever the count, so they start as zeros instead of
        // leaving unused keys undefined.
        float colors[Gradient::kMaxKeys * 4] = {};
        float times[Gradient::kMaxKeys] = {};
        int count = 0;
        bool horizontal = false;
        if (gradient) {
            for (const auto& k : gradient->gradient.keys) {
                // Keys beyond the shader arrays' size are dropped.
                if (count == Gradient::kMaxKeys) break;
                colors[count * 4] = k.color.r;
                colors[count * 4 + 1] = k.color.g;
                colors[count * 4 + 2] = k.color.b;
                colors[count * 4 + 3] = 1;
                times[count++] = k.time;
            }
            horizontal = gradient->direction == GradientDirection::Horizontal;
        } else {
            // The level's sky becomes a gradient of two keys, bottom at 0 and top at 1, so one
            // shader serves both kinds.
            const Color ends[] = {skybox->bottom, skybox->top};
            for (int i = 0; i < 2; ++i) {
                colors[i * 4] = ends[i].r;
                colors[i * 4 + 1] = ends[i].g;
                colors[i * 4 + 2] = ends[i].b;
                colors[i * 4 + 3] = 1;
                times[i] = static_cast<float>(i);
            }
            count = 2;
        }
        // A gradient without keys draws nothing, and the cleared background colour stays visible.
        if (count > 0) {
            const GLuint prog = programs[static_cast<int>(ShaderKind::Sky)];
            glUseProgram(prog);
            glUniform4fv(U(prog, "uKeyColors"), Gradient::kMaxKeys, colors);
            glUniform1fv(U(prog, "uKeyTimes"), Gradient::kMaxKeys, times);
            glUniform1i(U(prog, "uKeyCount"), count);
            glUniform1i(U(prog, "uHorizontal"), horizontal ? 1 : 0);
            glDisable(GL_DEPTH_TEST);
            glDepthMask(GL_FALSE);
            glDisable(GL_CULL_FACE);
            // One triangle of three vertices is drawn with no vertex attributes supplied; this
            // array exists only because GL wants one bound.
            glBindVertexArray(emptyVao);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            ++drawCalls;
            glDepthMask(GL_TRUE);
        }
    }
}

// Lit, shadowed and textured instances, batch by batch; the transparent batches come last,
// blended and without depth writes.
void Renderer::Impl::DrawMeshes(const Frame& f, RenderStats& stats) {
    const Light* light = f.light;
    const Vector3 lightDir = f.lightDir;
    const GLuint prog = programs[static_cast<int>(ShaderKind::Lit)];
    glUseProgram(prog);
    glUniformMatrix4fv(U(prog, "uViewProj"), 1, GL_FALSE, f.viewProj.m);
    glUniformMatrix4fv(U(prog, "uLightViewProj"), 1, GL_FALSE, f.lightViewProj.m);
    // The samplers take texture units 0, 1 and 2, which must match the units bound below.
    glUniform1i(U(prog, "uTex"), 0);
    glUniform1i(U(prog, "uFaces"), 1);
    glUniform1i(U(prog, "uShadow"), 2);
    glUniform1i(U(prog, "uShadows"), f.shadows ? 1 : 0);
    // Without a light its colour and intensity are zero, so only the ambient colour is passed on
    // as light.
    const Color lc = light ? light->color : Color{0, 0, 0, 1};
    const float li = light ? light->intensity : 0.f;
    glUniform3f(U(prog, "uLightDir"), lightDir.x, lightDir.y, lightDir.z);
    glUniform3f(U(prog, "uLightColor"), lc.r * li, lc.g * li, lc.b * li);
    const Color amb = RenderSettings::ambientColor();
    glUniform3f(U(prog, "uAmbient"), amb.r, amb.g, amb.b);
    glUniform1f(U(prog, "uShadowStrength"), light ? light->shadowStrength : 0.f);
    glUniform1f(U(prog, "uShadowRadius"), light ? light->shadowSoftness : 1.f);
    glUniform1f(U(prog, "uShadowTexel"), 1.f / Impl::kShadowSize);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D_ARRAY, resources.faceArray());
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, shadowDepth);
    // Unit 0 is made active last because the batch loop and the particle pass bind their textures
    // without choosing a unit.
    glActiveTexture(GL_TEXTURE0);
    // The sky and the overlay behind the scene turn off both the depth test and culling, so they
    // are set again here.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    const GLint useTex = U(prog, "uUseTex");
    for (std::size_t b = 0; b < f.mainBatches; ++b) {
        const auto& batch = batches[b];
        // Transparent batches are tested against depth but do not write it, so they do not hide
        // what is blended after them. The opaque ones have all been drawn by now, thanks to the
        // sort in BatchMeshes.
        if (batch.transparent) {
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        }
        // A batch without its own texture binds the white one, so the sampler still has a valid
        // texture even though uUseTex is 0.
        glBindTexture(GL_TEXTURE_2D, batch.texture ? batch.texture : resources.white());
        glUniform1i(useTex, batch.texture ? 1 : 0);
        glBindVertexArray(batch.mesh->vao);
        BindInstances(instanceVbo, batch.first, true);
        glDrawElementsInstanced(GL_TRIANGLES, batch.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                batch.count);
        ++drawCalls;
        stats.instances += batch.count;
        // Three indices make a triangle: four cubes of 36 indices each add 4 × 36 / 3 = 48.
        stats.triangles += batch.count * batch.mesh->indexCount / 3;
    }
    glDepthMask(GL_TRUE);
}

// Camera-facing or oriented quads, one call per system, blended over the meshes without
// writing depth.
void Renderer::Impl::DrawParticles(const Frame& f) {
    const Transform& ct = f.camera->transform();
    const Vector3 camRight = ct.right(), camUp = ct.up();
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    const GLuint prog = programs[static_cast<int>(ShaderKind::Particle)];
    glUseProgram(prog);
    glUniformMatrix4fv(U(prog, "uViewProj"), 1, GL_FALSE, f.viewProj.m);
    glUniform1i(U(prog, "uTex"), 0);
    const GLint useTex = U(prog, "uUseTex");
    glBindVertexArray(particleVao);
    for (ParticleSystem* ps : detail::Lists().particles) {
        if (!InScene(*ps, *f.scene) || ps->particles().empty()) continue;
        // The vector is reused for each system, so its storage is kept from frame to frame.
        particleData.clear();
        const bool oriented = ps->renderMode == ParticleRenderMode::Oriented;
        for (const Particle& p : ps->particles()) {
            const float size = ps->CurrentSize(p);
            const Color c = ps->CurrentColor(p);
            Vector3 u, v;
            // The quad's two axes, each scaled by the particle's size. They are worked out here,
            // so the shader receives the same record for both modes.
            if (oriented) {
                const Quaternion q = Quaternion::Euler(p.rotation3D);
                u = q * Vector3{1, 0, 0} * size;
                v = q * Vector3{0, 1, 0} * size;
            } else {
                // Facing the camera, only the z angle matters: it turns the camera's right and up
                // axes within the screen. At 90 degrees u points along camera up and v along
                // camera left.
                const float a = p.rotation3D.z * Mathf::Deg2Rad;
                const float cs = std::cos(a), sn = std::sin(a);
                u = (camRight * cs + camUp * sn) * size;
                v = (camUp * cs - camRight * sn) * size;
            }
            const float rec[13] = {p.position.x, p.position.y, p.position.z, u.x, u.y, u.z, v.x,
                                   v.y,          v.z,          c.r,          c.g, c.b, c.a};
            particleData.insert(particleData.end(), rec, rec + 13);
        }
        glBindBuffer(GL_ARRAY_BUFFER, particleInstanceVbo);
        // One buffer serves all systems. GL keeps the order of commands, so refilling it does not
        // disturb the draws already issued for earlier systems.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleData.size() * sizeof(float)),
                     particleData.data(), GL_STREAM_DRAW);
        glBindTexture(GL_TEXTURE_2D, resources.Get(ps->texture));
        glUniform1i(useTex, ps->texture ? 1 : 0);
        // Set for each system, since the previous one may have used the other mode. Additive
        // particles only brighten what is behind them.
        if (ps->additive)
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
        // Decals lie on surfaces: pull them forward so they never flicker into them.
        if (oriented) {
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(-1.f, -4.f);
        }
        // The count must equal the number of records just uploaded, one per particle.
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, ps->particleCount());
        ++drawCalls;
        // Turned off again so that the offset does not reach the next system or the trails.
        if (oriented) glDisable(GL_POLYGON_OFFSET_FILL);
    }
}

// Every ribbon in one call, blended like the particles: each segment a quad turned towards
// the eye, narrowing and fading with the age of its points.
void Renderer::Impl::DrawTrails(const Frame& f) {
    const Transform& ct = f.camera->transform();
    trailVertices.clear();
    const float now = Time::time();
    const Vector3 eye = ct.position();
    for (TrailRenderer* tr : detail::Lists().trails) {
        if (!InScene(*tr, *f.scene) || tr->points().empty()) continue;
        const auto& pts = tr->points();
        // Three stored points give n = 4, so there are three segments, the last one ending at the
        // object's current position.
        const std::size_t n = pts.size() + 1;  // the head follows the object
        auto pointAt = [&](std::size_t i) {
            return i < pts.size() ? pts[i].position : tr->transform().position();
        };
        auto ageAt = [&](std::size_t i) {
            const float born = i < pts.size() ? pts[i].born : now;
            // Age runs from 0 when a point is born to 1 when its time is up. With a time of 2, a
            // point half a second old is at 0.25, so a width going from 0.4 to 0 is 0.3 there, or
            // 0.15 to each side. The head is born now and has age 0. A time of 0 or less would
            // divide by zero, so it counts as fully aged.
            return tr->time > 0 ? std::clamp((now - born) / tr->time, 0.f, 1.f) : 1.f;
        };
        for (std::size_t i = 0; i + 1 < n; ++i) {
            const Vector3 a = pointAt(i), b = pointAt(i + 1);
            const Vector3 dir = b - a;
            // Shorter than about 0.00001 units, as when the object rests on its last point; such a
            // segment has no usable direction for the cross product.
            if (dir.SqrMagnitude() < 1e-10f) continue;
            // At right angles to both the segment and the line to the eye, so the ribbon shows its
            // full width. It is taken at the segment's start and used for both ends.
            const Vector3 side = Vector3::Cross(dir, eye - a).Normalized();
            const float ta = ageAt(i), tb = ageAt(i + 1);
            const float wa = Mathf::LerpUnclamped(tr->startWidth, tr->endWidth, ta) * 0.5f;
            const float wb = Mathf::LerpUnclamped(tr->startWidth, tr->endWidth, tb) * 0.5f;
            const Color ca = Color::Lerp(tr->startColor, tr->endColor, ta);
            const Color cb = Color::Lerp(tr->startColor, tr->endColor, tb);
            const Vector3 a0 = a - side * wa, a1 = a + side * wa, b0 = b - side * wb,
                          b1 = b + side * wb;
            const ImmediateVertex quad[6] = {{a0.x, a0.y, a0.z, 0, 0, ca.r, ca.g, ca.b, ca.a},
                                             {a1.x, a1.y, a1.z, 0, 0, ca.r, ca.g, ca.b, ca.a},
                                             {b1.x, b1.y, b1.z, 0, 0, cb.r, cb.g, cb.b, cb.a},
                                             {a0.x, a0.y, a0.z, 0, 0, ca.r, ca.g, ca.b, ca.a},
                                             {b1.x, b1.y, b1.z, 0, 0, cb.r, cb.g, cb.b, cb.a},
                                             {b0.x, b0.y, b0.z, 0, 0, cb.r, cb.g, cb.b, cb.a}};
            trailVertices.insert(trailVertices.end(), quad, quad + 6);
        }
    }
    // Skips the draw call and the state changes when no trail has a visible segment.
    if (!trailVertices.empty()) {
        const GLuint prog = programs[static_cast<int>(ShaderKind::Immediate)];
        glUseProgram(prog);
        glUniformMatrix4fv(U(prog, "uViewProj"), 1, GL_FALSE, f.viewProj.m);
        // Ribbons are plain vertex colour, which is why their texture coordinates are all 0.
        glUniform1i(U(prog, "uUseTex"), 0);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glBindVertexArray(immediateVao);
        // The overlay uses this vertex array and buffer too; it uploads its own vertices again
        // before drawing.
        glBindBuffer(GL_ARRAY_BUFFER, immediateVbo);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(trailVertices.size() * sizeof(ImmediateVertex)),
                     trailVertices.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(trailVertices.size()));
        ++drawCalls;
    }
}

}  // namespace engine
