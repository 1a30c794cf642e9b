/*
 * Sets up the GL objects for drawing a scene, runs the frame and collects the screen-space
 * overlay. The constructor makes programs, buffers and the shadow map, and needs the GL context
 * current, as drawing does. DrawRect and DrawText only append clipped quads to a vertex list,
 * grouped into runs that share a texture and a mode. Render draws the scene, flushes those runs
 * through DrawOverlay and then empties the lists, so overlay calls must come before the frame they
 * belong to. OnDraw wraps Render with quality control, screenshots and the buffer swap.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/PngWriter.h"
#include "engine/render/detail/ProgramCache.h"
#include "engine/render/detail/RendererImpl.h"
#include "engine/text/Text.h"

namespace engine {

using detail::ShaderKind;

namespace {

// Every shader program, from the cache where it holds them; false when one failed.
bool BuildPrograms(GLuint (&programs)[static_cast<int>(ShaderKind::Count)],
                   const std::string& cacheDirectory, bool es) {
    bool ok = true;
    detail::ProgramCache cache(cacheDirectory, detail::ProgramCache::CurrentDriver());
    // A failed program does not end the loop: the other kinds are still built, and the failed one
    // stays 0, which the destructor skips.
    for (int k = 0; k < static_cast<int>(ShaderKind::Count); ++k) {
        programs[k] = cache.Build(static_cast<ShaderKind>(k), es);
        ok = ok && programs[k] != 0;
    }
    return ok;
}

// Particles: one unit quad, instanced.
void MakeParticleBuffers(GLuint& vao, GLuint& quadVbo, GLuint& instanceVbo) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &quadVbo);
    glGenBuffers(1, &instanceVbo);
    glBindVertexArray(vao);
    // Corners in triangle-strip order, one unit across and centred on the origin; DrawParticles
    // draws these four vertices once per particle.
    const float quad[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    // Must match the 13 floats DrawParticles writes per particle: position, two quad axes and
    // colour. The sizes 3, 3, 3, 4 give float offsets 0, 3, 6 and 9.
    constexpr GLsizei kParticleStride = 13 * sizeof(float);
    const int sizes[] = {3, 3, 3, 4};
    std::size_t offset = 0;
    for (int a = 0; a < 4; ++a) {
        glEnableVertexAttribArray(static_cast<GLuint>(1 + a));
        glVertexAttribPointer(static_cast<GLuint>(1 + a), sizes[a], GL_FLOAT, GL_FALSE,
                              kParticleStride, reinterpret_cast<void*>(offset * sizeof(float)));
        glVertexAttribDivisor(static_cast<GLuint>(1 + a), 1);
        offset += static_cast<std::size_t>(sizes[a]);
    }
}

// Trails and the overlay: plain triangles with position, uv and colour.
void MakeImmediateBuffers(GLuint& vao, GLuint& vbo, GLsizei vertexStride) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, vertexStride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, vertexStride,
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, vertexStride,
                          reinterpret_cast<void*>(5 * sizeof(float)));
    glBindVertexArray(0);
}

// The shadow map: a depth texture compared in hardware (linear filtering gives each of the
// shader's taps a 2 × 2 blend). No framebuffer (0) when the driver will not draw into it.
void MakeShadowMap(GLuint& depth, GLuint& fbo, int size) {
    // Counted at four bytes a texel, so a size of 1024 would add 4194304 bytes. The destructor
    // subtracts the same product, so both must change together.
    detail::GlTextureBytes() += static_cast<std::int64_t>(size) * size * 4;
    glGenTextures(1, &depth);
    glBindTexture(GL_TEXTURE_2D, depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
    const GLenum none = GL_NONE;
    // There is no colour attachment, so drawing and reading colour are both turned off; desktop GL
    // can otherwise report the framebuffer as incomplete.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Warning("render: no shadow framebuffer; drawing without shadows");
        glDeleteFramebuffers(1, &fbo);
        // Only the framebuffer goes. The depth texture stays, since DrawMeshes binds it whether or
        // not shadows are drawn, while DrawShadowMap tests for the 0.
        fbo = 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace

Renderer::Renderer(Window& window, int samples, const std::string& programCacheDirectory)
    : _window(window), _impl(std::make_unique<Impl>()) {
    Impl& g = *_impl;
    g.es = window.profile() == GlProfile::Es30;
    g.sceneTarget.emplace(samples, g.es);
    // A failed build does not stop construction: the buffers below are still made, and Render
    // checks _ok before it draws anything with the programs.
    _ok = BuildPrograms(g.programs, programCacheDirectory, g.es);
    if (!_ok) Log::Error("render: shaders failed; the screen will only be cleared");

    glGenBuffers(1, &g.instanceVbo);
    // The sky is drawn without vertex data, but a core profile still requires some vertex array to
    // be bound.
    glGenVertexArrays(1, &g.emptyVao);
    MakeParticleBuffers(g.particleVao, g.particleQuadVbo, g.particleInstanceVbo);
    MakeImmediateBuffers(g.immediateVao, g.immediateVbo, sizeof(Impl::ImmediateVertex));
    MakeShadowMap(g.shadowDepth, g.shadowFbo, Impl::kShadowSize);

    glGenTextures(1, &g.atlasTexture);
    g.items.reserve(512);
    g.order.reserve(512);
    g.batches.reserve(64);
    g.overlayClips.reserve(16);
    // Room for 512 records of 24 floats. Shadow casters are written a second time by BatchMeshes,
    // so a busy scene can outgrow this, and the vector then grows by itself.
    g.instanceData.reserve(std::size_t{512} * 24);
}

// Needs the same context current as the constructor did, because it deletes GL objects directly.
Renderer::~Renderer() {
    Impl& g = *_impl;
    for (GLuint p : g.programs)
        if (p) glDeleteProgram(p);
    const GLuint buffers[] = {g.instanceVbo, g.particleQuadVbo, g.particleInstanceVbo,
                              g.immediateVbo};
    glDeleteBuffers(4, buffers);
    const GLuint vaos[] = {g.particleVao, g.immediateVao, g.emptyVao};
    glDeleteVertexArrays(3, vaos);
    if (g.shadowFbo) glDeleteFramebuffers(1, &g.shadowFbo);
    glDeleteTextures(1, &g.shadowDepth);
    glDeleteTextures(1, &g.atlasTexture);
    detail::GlTextureBytes() -=
        static_cast<std::int64_t>(Impl::kShadowSize) * Impl::kShadowSize * 4;
    // A version of 0 means DrawOverlay has not uploaded the atlas yet, so its bytes were not added
    // and must not be taken off.
    if (g.atlasVersion)
        detail::GlTextureBytes() -= static_cast<std::int64_t>(_atlas.size()) * _atlas.size();
}

std::int64_t Renderer::GlTextureBytes() {
    return detail::GlTextureBytes();
}

// The quality is settled before the frame starts, so a change applies to a whole frame. The
// screenshot has to be taken before the swap, because the back buffer's contents are undefined
// after it. The requested path is cleared even when saving fails, so one request means one
// attempt.
void Renderer::OnDraw(Scene& scene) {
    GovernFrame();
    Render(scene);
    if (!_screenshotPath.empty()) {
        SaveScreenshot(_screenshotPath);
        _screenshotPath.clear();
    }
    if (_present) _window.SwapBuffers();
}

void Renderer::Render(Scene& scene) {
    Impl& g = *_impl;
    g.drawCalls = 0;
    _stats = {};
    int width = 0, height = 0;
    _window.DrawableSize(width, height);
    // A window without area skips the drawing, which also keeps the aspect ratio in BeginFrame
    // from dividing by zero. The clean-up below still runs, so overlay quads do not pile up
    // meanwhile.
    if (width > 0 && height > 0) {
        if (_ok) {
            g.drawTarget = g.sceneTarget->Begin(width, height);
            DrawScene(scene, width, height);
            DrawOverlay(width, height, false);
            // When the resolve fails, the frame is drawn again straight into the window's
            // framebuffer 0. The counters restart so the frame is not counted twice, and the
            // overlay lists must still be intact here, which is why they are cleared only
            // afterwards.
            if (!g.sceneTarget->Resolve()) {
                g.drawTarget = 0;
                g.drawCalls = 0;
                _stats = {};
                DrawScene(scene, width, height);
                DrawOverlay(width, height, false);
            }
        } else {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glViewport(0, 0, width, height);
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
    }
    g.overlayVertices.clear();
    g.overlayRuns.clear();
    g.overlayTextures.clear();
    g.overlayClips.clear();  // a clip left pushed ends with its frame
    g.overlayBehind = false;
    g.behindRuns = 0;
    _atlas.BeginFrame();
    // Runs on frames 120, 240 and so on, about every two seconds at 60 frames a second.
    if (++g.frames % 120 == 0) g.resources.Sweep();
    // From the second frame on, one waiting picture a frame: a window's art is then ready
    // before it first opens, instead of all of it being painted in that frame.
    if (g.frames > 1) Texture::PaintWaiting(1);
    _stats.drawCalls = g.drawCalls;
}

int Renderer::samples() const {
    return _impl->sceneTarget->samples();
}

void Renderer::SetQuality(const QualityLevel& level) {
    Impl& g = *_impl;
    // Compares the count asked for, not the one obtained: where the driver grants fewer samples,
    // comparing the latter would rebuild the target on each call.
    if (level.samples != g.sceneTarget->wanted()) g.sceneTarget.emplace(level.samples, g.es);
    // The shadow map stays: the lit shader still samples it, and a software driver given no
    // texture there builds its shaders afresh every frame.
    g.shadowsOn = level.shadows;
}

QualityLevel Renderer::quality() const {
    return {_impl->sceneTarget->wanted(), _impl->shadowsOn};
}

void Renderer::GovernQuality(const QualityGovernor::Settings& settings) {
    std::vector<QualityLevel> ladder = QualityGovernor::LadderFrom(quality().samples);
    // With shadows already off, only the last level of the ladder is kept, so a ladder of four
    // becomes a ladder of one. This needs a ladder that is not empty.
    if (!quality().shadows) ladder.erase(ladder.begin(), ladder.end() - 1);
    _governor.emplace(std::move(ladder), settings);
    // The zero time point marks that no frame has been timed yet, so the time before governing
    // began is not measured as a frame.
    _lastDraw = {};
}

// The time since the last frame drawn (the whole frame: the game's update, the drawing, the
// driver's and the presentation's wait) is what the governor weighs.
void Renderer::GovernFrame() {
    if (!_governor) return;
    const auto now = std::chrono::steady_clock::now();
    const auto last = _lastDraw;
    _lastDraw = now;
    // The first call only records its time; a duration needs two frames.
    if (last == std::chrono::steady_clock::time_point{}) return;
    if (!_governor->AddFrame(std::chrono::duration<double>(now - last).count())) return;
    const QualityLevel& q = _governor->current();
    SetQuality(q);
    char line[160];
    std::snprintf(line, sizeof line,
                  "render: frames took a median %.1f ms (budget %.1f ms): drawing with %d "
                  "samples, shadows %s",
                  _governor->lastMedian() * 1e3, _governor->settings().budgetSeconds * 1e3,
                  q.samples, q.shadows ? "on" : "off");
    Log::Info(line);
}

bool Renderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const {
    return _window.ReadPixels(rgba, width, height);
}

bool Renderer::SaveScreenshot(const std::string& path) const {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!ReadPixels(rgba, w, h)) return false;
    // The back buffer's alpha is whatever blending left; a screenshot is opaque.
    for (std::size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 255;
    if (!WritePng(path, w, h, rgba)) return false;
    Log::Info("render: screenshot saved to \"" + path + "\"");
    return true;
}

namespace {

// Cuts the span from a0 to a1 (either way round) to [lo, hi], moving its texture coordinates
// with it; false when nothing is left.
bool CutSpan(float& a0, float& a1, float& t0, float& t1, float lo, float hi) {
    // An empty span would divide by zero below.
    if (a0 == a1) return false;
    // The starting values are copied because a0 and t0 are overwritten before t1 is worked out
    // from them.
    const float from = a0, span = a1 - a0, dt = t1 - t0, start = t0;
    const float mn = std::max(std::min(a0, a1), lo), mx = std::min(std::max(a0, a1), hi);
    // Also catches an inverted clip, where lo is greater than hi, as PushClip makes from
    // rectangles that do not overlap.
    if (!(mx > mn)) return false;
    a0 = span > 0 ? mn : mx;
    a1 = span > 0 ? mx : mn;
    t0 = start + (a0 - from) / span * dt;
    t1 = start + (a1 - from) / span * dt;
    return true;
}

}  // namespace

// Appends two triangles to the latest run, so UseOverlayRun must have been called first in the
// frame. The clip is applied to the vertices here, so changing it does not split a run. A quad cut
// away completely adds nothing, and a run left with a count of 0 is skipped when drawing.
void Renderer::Impl::AddOverlayQuad(float x0, float y0, float x1, float y1, float u0, float v0,
                                    float u1, float v1, Color c) {
    if (!overlayClips.empty()) {
        const ClipRect& k = overlayClips.back();
        if (!CutSpan(x0, x1, u0, u1, k.x0, k.x1) || !CutSpan(y0, y1, v0, v1, k.y0, k.y1)) return;
    }
    const ImmediateVertex v[6] = {
        {x0, y0, 0, u0, v0, c.r, c.g, c.b, c.a}, {x0, y1, 0, u0, v1, c.r, c.g, c.b, c.a},
        {x1, y1, 0, u1, v1, c.r, c.g, c.b, c.a}, {x0, y0, 0, u0, v0, c.r, c.g, c.b, c.a},
        {x1, y1, 0, u1, v1, c.r, c.g, c.b, c.a}, {x1, y0, 0, u1, v0, c.r, c.g, c.b, c.a}};
    overlayVertices.insert(overlayVertices.end(), v, v + 6);
    overlayRuns.back().count += 6;
}

void Renderer::PushClip(Vector2 p, Vector2 size) {
    Impl& g = *_impl;
    // Taking the smaller and larger edge lets a negative size describe the same rectangle from its
    // other corner.
    Impl::ClipRect k{std::min(p.x, p.x + size.x), std::min(p.y, p.y + size.y),
                     std::max(p.x, p.x + size.x), std::max(p.y, p.y + size.y)};
    if (!g.overlayClips.empty()) {
        // Within the enclosing clip; an empty result cuts everything.
        const Impl::ClipRect& o = g.overlayClips.back();
        // An outer span of 0 to 100 and an inner one of 80 to 150 leave 80 to 100. An inner one of
        // 120 to 150 leaves 120 to 100, which CutSpan rejects. It is pushed all the same, so the
        // matching PopClip stays balanced.
        k = {std::max(k.x0, o.x0), std::max(k.y0, o.y0), std::min(k.x1, o.x1),
             std::min(k.y1, o.y1)};
    }
    g.overlayClips.push_back(k);
}

void Renderer::PopClip() {
    Impl& g = *_impl;
    if (g.overlayClips.empty()) {
        Log::Error("render: PopClip without a clip pushed");
        return;
    }
    g.overlayClips.pop_back();
}

void Renderer::SetOverlayBehindScene(bool behind) {
    _impl->overlayBehind = behind;
}

// Only the latest run can be extended, because joining an earlier one would change the drawing
// order. Two plain rects, a text and another plain rect make three runs.
void Renderer::Impl::UseOverlayRun(GLuint texture, int mode) {
    if (!overlayRuns.empty() && overlayRuns.back().texture == texture &&
        overlayRuns.back().mode == mode && overlayRuns.back().behindScene == overlayBehind)
        return;
    overlayRuns.push_back(
        {texture, mode, static_cast<int>(overlayVertices.size()), 0, overlayBehind});
    if (overlayBehind) ++behindRuns;
}

void Renderer::DrawRect(Vector2 p, Vector2 size, Color c, const std::shared_ptr<Texture>& tex) {
    Impl& g = *_impl;
    const GLuint id = tex ? g.resources.Get(tex) : 0;
    const int mode = tex ? 1 : 0;
    // The run stores only the GL name, so the texture is held here until the frame has been drawn.
    if (tex) g.overlayTextures.push_back(tex);
    g.UseOverlayRun(id, mode);
    g.AddOverlayQuad(p.x, p.y, p.x + size.x, p.y + size.y, 0, 0, 1, 1, c);
}

Vector2 Renderer::DrawText(std::string_view utf8, Vector2 p, float pixelSize, Color c) {
    Impl& g = *_impl;
    // Kept between calls to reuse its storage. It is shared by all renderers, so two threads must
    // not draw text at once.
    static ShapedText shaped;
    // Text is shaped at whole pixel sizes, so 15.6 becomes 16, and the returned box belongs to the
    // rounded size.
    const int px = static_cast<int>(std::lround(pixelSize));
    ShapeText(utf8, static_cast<float>(px), shaped);
    // The texture name is fixed from the constructor on. Glyphs added to the atlas below reach the
    // GPU later, when DrawOverlay sees a new version.
    g.UseOverlayRun(g.atlasTexture, 2);
    for (const ShapedGlyph& sg : shaped.glyphs) {
        const AtlasGlyph* a = _atlas.Get(sg.font, sg.glyph, px);
        if (!a || a->width == 0) continue;
        // The pen is rounded so glyph texels land on whole pixels and linear filtering does not
        // blur them: 10.3 + 5.4 rounds to 16, and a left offset of 1 puts the edge at 17.
        const float x0 = std::round(p.x + sg.x) + static_cast<float>(a->left);
        const float y0 = std::round(p.y + sg.y) - static_cast<float>(a->top);
        g.AddOverlayQuad(x0, y0, x0 + static_cast<float>(a->width),
                         y0 + static_cast<float>(a->height), a->u0, a->v0, a->u1, a->v1, c);
    }
    return {shaped.width, shaped.height};
}

// Called from DrawScene for the runs behind the meshes and from Render for those on top. It
// returns early when its share is empty, before touching any GL state.
void Renderer::DrawOverlay(int width, int height, bool behindScene) {
    Impl& g = *_impl;
    if (g.overlayVertices.empty()) return;
    if (behindScene && g.behindRuns == 0) return;
    if (!behindScene && static_cast<int>(g.overlayRuns.size()) == g.behindRuns) return;
    if (g.atlasVersion != _atlas.version()) {
        if (!g.atlasVersion)
            detail::GlTextureBytes() += static_cast<std::int64_t>(_atlas.size()) * _atlas.size();
        glBindTexture(GL_TEXTURE_2D, g.atlasTexture);
        // Atlas rows are tightly packed single bytes; the default alignment of 4 would misread a
        // width that is not a multiple of 4.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, _atlas.size(), _atlas.size(), 0, GL_RED,
                     GL_UNSIGNED_BYTE, _atlas.pixels().data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        g.atlasVersion = _atlas.version();
    }
    glViewport(0, 0, width, height);
    // With the depth test off GL writes no depth either, so meshes drawn later cover the pictures
    // behind the scene.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha uses its own factors so an opaque target stays opaque: 0.5 drawn over 1 gives 0.5 + 1
    // × 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const GLuint prog = g.programs[static_cast<int>(ShaderKind::Immediate)];
    glUseProgram(prog);
    // Bottom is the height and top is 0, so y grows downwards: in an 800 by 600 window, pixel
    // (400, 300) lands in the centre.
    const auto ortho = detail::Matrix4::Orthographic(0, static_cast<float>(width),
                                                     static_cast<float>(height), 0, -1, 1);
    glUniformMatrix4fv(glGetUniformLocation(prog, "uViewProj"), 1, GL_FALSE, ortho.m);
    glUniform1i(glGetUniformLocation(prog, "uTex"), 0);
    glBindVertexArray(g.immediateVao);
    glBindBuffer(GL_ARRAY_BUFFER, g.immediateVbo);
    // All vertices are sent in both passes, since DrawTrails may refill this same buffer in
    // between.
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(g.overlayVertices.size() * sizeof(Impl::ImmediateVertex)),
                 g.overlayVertices.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    const GLint useTex = glGetUniformLocation(prog, "uUseTex");
    for (const auto& run : g.overlayRuns) {
        if (run.count == 0 || run.behindScene != behindScene) continue;
        glBindTexture(GL_TEXTURE_2D, run.mode ? run.texture : g.resources.white());
        glUniform1i(useTex, run.mode);
        glDrawArrays(GL_TRIANGLES, run.first, run.count);
        ++g.drawCalls;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

}  // namespace engine
