/*
 * Keeps a multisampled framebuffer at the drawable's size and turns its samples into the window's
 * picture at the end of a frame. A frame calls Begin with the current size, draws into the
 * framebuffer it returns, then calls Resolve. A nonzero _fbo marks a target in use: Begin reuses
 * it while the size holds, and Resolve has nothing to do without it. Once making or resolving
 * fails, _failed stays set and each later Begin returns 0, the window.
 */
#include "engine/render/detail/SceneTarget.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/detail/GpuResources.h"
#include "engine/render/detail/Shaders.h"

namespace engine::detail {

// Needs the GL context still current. The resolve program and its vertex array go here because
// Release, which also runs on each resize, leaves them alone.
SceneTarget::~SceneTarget() {
    Release();
    if (_resolveProgram) glDeleteProgram(_resolveProgram);
    if (_resolveVao) glDeleteVertexArrays(1, &_resolveVao);
}

GLuint SceneTarget::Begin(int width, int height) {
    if (_failed || _wanted < 2) return 0;
    if (_fbo && width == _width && height == _height) return _fbo;
    Release();
    if (!Make(width, height)) {
        // Make can stop halfway with some objects already created; their names are in the members,
        // so Release finds and frees them.
        Release();
        _failed = true;
        return 0;
    }
    return _fbo;
}

bool SceneTarget::Make(int width, int height) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // Asking for 8 where the driver's limit is 4 gives 4; a limit of 1 or 0 ends in the branch
    // below.
    _samples = std::min(_wanted, static_cast<int>(most));
    if (_samples < 2) {
        Log::Info("render: the driver offers no multisampling; edges stay hard");
        return false;
    }
    // Errors left by earlier calls would otherwise make the check at the end reject a good
    // framebuffer.
    while (glGetError() != GL_NO_ERROR) {
    }
    if (_es) {
        glGenRenderbuffers(1, &_colour);
        glBindRenderbuffer(GL_RENDERBUFFER, _colour);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_RGBA8, width, height);
    } else {
#ifndef __EMSCRIPTEN__  // WebGL is always ES
        glGenTextures(1, &_colourTexture);
        glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, _colourTexture);
        glTexImage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, _samples, GL_RGBA8, width, height,
                                GL_TRUE);
        glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
#endif
    }
    glGenRenderbuffers(1, &_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_DEPTH24_STENCIL8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    if (_es)
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _colour);
#ifndef __EMSCRIPTEN__
    else
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D_MULTISAMPLE,
                               _colourTexture, 0);
#endif
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete || glGetError() != GL_NO_ERROR) {
        Log::Warning("render: no " + std::to_string(_samples) +
                     "x multisampled framebuffer; drawing without multisampling");
        return false;
    }
    _width = width;
    _height = height;
    _blitChecked = false;
    // The cast comes first so the whole product is 64-bit: 1920 × 1080 at 4 samples is 66,355,200
    // bytes.
    _bytes = static_cast<std::int64_t>(width) * height * _samples * 8;  // RGBA8 + depth-stencil
    GlTextureBytes() += _bytes;
    return true;
}

bool SceneTarget::Resolve() {
    if (!_fbo) return true;
    const bool check = !_blitChecked;
    if (check) {
        while (glGetError() != GL_NO_ERROR) {
        }
    }
    bool ok = true;
    // Only the desktop path of Make sets _colourTexture, so it also tells which way to resolve.
    if (_colourTexture) {
        ok = ResolveByDrawing() && (!check || glGetError() == GL_NO_ERROR);
    } else {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        ok = !check || glGetError() == GL_NO_ERROR;
    }
    _blitChecked = true;
    // Tiled GPUs need not write the samples back to memory once they are resolved.
    if (ok && _es) {
        // Must run while _fbo is still bound for reading, before the window is bound below, and
        // only after the blit has used the samples.
        const GLenum attachments[] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_STENCIL_ATTACHMENT};
        glInvalidateFramebuffer(GL_READ_FRAMEBUFFER, 2, attachments);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (ok) return true;
    // A window whose format the blit cannot take (ES wants the formats to match).
    Log::Warning("render: resolving the multisampled frame failed; drawing without multisampling");
    Release();
    _failed = true;
    return false;
}

bool SceneTarget::ResolveByDrawing() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    if (_resolveFailed) return false;
    if (!_resolveProgram) {
        _resolveProgram = BuildResolveProgram();
        if (!_resolveProgram) {
            _resolveFailed = true;
            return false;
        }
        _frameUniform = glGetUniformLocation(_resolveProgram, "uFrame");
        _samplesUniform = glGetUniformLocation(_resolveProgram, "uSamples");
        glGenVertexArrays(1, &_resolveVao);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, _width, _height);
    // Any of these left on from the scene could cut or blend the triangle. They are not restored,
    // so later drawing must set what it needs.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glUseProgram(_resolveProgram);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, _colourTexture);
    glUniform1i(_frameUniform, 0);
    glUniform1i(_samplesUniform, _samples);
    // A core profile refuses to draw without a bound vertex array, even one with no attributes.
    glBindVertexArray(_resolveVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
    return true;
#endif
}

// Safe to repeat: zeroed names are skipped, and zeroing _bytes keeps the shared total from being
// reduced twice.
void SceneTarget::Release() {
    if (_fbo) glDeleteFramebuffers(1, &_fbo);
    if (_colour) glDeleteRenderbuffers(1, &_colour);
    if (_colourTexture) glDeleteTextures(1, &_colourTexture);
    if (_depth) glDeleteRenderbuffers(1, &_depth);
    _fbo = _colour = _colourTexture = _depth = 0;
    _width = _height = 0;
    GlTextureBytes() -= _bytes;
    _bytes = 0;
}

}  // namespace engine::detail
