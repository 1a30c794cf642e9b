#pragma once

#include <cstdint>

#include "engine/render/detail/Gl.h"

namespace engine::detail {

// The multisampled framebuffer a frame is drawn into, resolved into the window's back buffer
// at the end, so edges are smooth on screen and in screenshots alike. Follows the drawable's
// size. Where the driver offers no multisampling, or its framebuffer cannot be made or
// resolved, the frame goes straight to the window instead. Desktop GL resolves by drawing
// from a multisampled texture; ES (no such textures in 3.0) by a blit.
class SceneTarget {
public:
    explicit SceneTarget(int samples, bool es) : _wanted(samples), _es(es) {}
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    // Makes it fit the drawable; the framebuffer to draw this frame into (0: the window).
    GLuint Begin(int width, int height);
    // Copies the frame into the window's framebuffer; false when that failed, after which the
    // target stays off and the frame must be drawn again into the window.
    bool Resolve();
    // Samples per pixel of the frames drawn now; 0 when they go straight to the window.
    int samples() const { return _fbo ? _samples : 0; }
    // The samples it was asked for.
    int wanted() const { return _wanted; }

private:
    void Release();
    bool Make(int width, int height);
    bool ResolveByDrawing();

    int _wanted;
    bool _es;
    bool _failed = false;
    // The first blit into a window tells whether its format takes one; later ones skip the
    // error checks, each a stall in a browser, where the GPU sits in another process.
    bool _blitChecked = false;
    GLuint _fbo = 0, _colour = 0, _colourTexture = 0, _depth = 0;
    GLuint _resolveProgram = 0, _resolveVao = 0;
    GLint _frameUniform = -1, _samplesUniform = -1;
    bool _resolveFailed = false;
    int _samples = 0, _width = 0, _height = 0;
    std::int64_t _bytes = 0;
};

}  // namespace engine::detail
