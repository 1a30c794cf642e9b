#include "engine/render/detail/SceneTarget.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine::detail {

GLuint SceneTarget::Begin(int width, int height) {
    if (_failed || _wanted < 2) return 0;
    if (_fbo && width == _width && height == _height) return _fbo;
    Release();
    if (!Make(width, height)) {
        Release();
        _failed = true;
        return 0;
    }
    return _fbo;
}

bool SceneTarget::Make(int width, int height) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    _samples = std::min(_wanted, static_cast<int>(most));
    if (_samples < 2) {
        Log::Info("render: the driver offers no multisampling; edges stay hard");
        return false;
    }
    while (glGetError() != GL_NO_ERROR) {
    }
    glGenRenderbuffers(1, &_colour);
    glBindRenderbuffer(GL_RENDERBUFFER, _colour);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_DEPTH24_STENCIL8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _colour);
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
    return true;
}

bool SceneTarget::Resolve() {
    if (!_fbo) return true;
    const bool check = !_blitChecked;
    if (check) {
        while (glGetError() != GL_NO_ERROR) {
        }
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    const bool ok = !check || glGetError() == GL_NO_ERROR;
    _blitChecked = true;
    // Tiled GPUs need not write the samples back to memory once they are resolved.
    if (ok && _es) {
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

void SceneTarget::Release() {
    if (_fbo) glDeleteFramebuffers(1, &_fbo);
    if (_colour) glDeleteRenderbuffers(1, &_colour);
    if (_depth) glDeleteRenderbuffers(1, &_depth);
    _fbo = _colour = _depth = 0;
    _width = _height = 0;
}

}  // namespace engine::detail
