#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneSystem.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/QualityGovernor.h"
#include "engine/render/Texture.h"
#include "engine/text/GlyphAtlas.h"

namespace engine {

class Window;

// What the last frame cost.
struct RenderStats {
    int drawCalls = 0;
    int instances = 0;  // mesh instances drawn in the main pass
    int triangles = 0;
};

// Draws every enabled camera's view of the scene in OnDraw, then presents. Made only when a
// window with a GL context exists: headless runs have no renderer and the drawable components
// simply hold their data. Needs the window's context current on this thread.
class Renderer : public SceneSystem {
public:
    // Frames are drawn with this many samples per pixel (fewer when the driver offers fewer,
    // none when it offers none) and resolved into the window.
    static constexpr int kDefaultSamples = 4;
    // Linked shader programs are kept in programCacheDirectory between runs where the driver
    // allows it (none is kept when it is empty).
    explicit Renderer(Window& window, int samples = kDefaultSamples,
                      const std::string& programCacheDirectory = {});
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // False when the shaders could not be built; such a renderer only clears the screen.
    bool ok() const { return _ok; }

    void OnDraw(Scene& scene) override;
    // Draws one frame into the back buffer without presenting it.
    void Render(Scene& scene);
    const RenderStats& stats() const { return _stats; }
    // Samples per pixel of the last frame drawn; 0 when it went to the window unsmoothed.
    int samples() const;

    // Draws from the next frame on with this many samples (as the constructor takes them) and
    // with the shadow pass or without it.
    void SetQuality(const QualityLevel& level);
    QualityLevel quality() const;
    // Lets the measured time between frames choose the quality from now on, starting at the
    // current one (see QualityGovernor); each change is logged.
    void GovernQuality(const QualityGovernor::Settings& settings);

    // Whether OnDraw swaps the buffers (on by default).
    void SetPresent(bool present) { _present = present; }
    // Saves the next drawn frame as a PNG before it is presented.
    void RequestScreenshot(std::string path) { _screenshotPath = std::move(path); }
    // Saves the back buffer as it stands now; false (logged) when it cannot.
    bool SaveScreenshot(const std::string& path) const;
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const;

    // Screen-space drawing on top of the scene for the user interface, in pixels from the
    // top-left corner, drawn in the order given and forgotten after the frame.
    void DrawRect(Vector2 topLeft, Vector2 size, Color color,
                  const std::shared_ptr<Texture>& texture = nullptr);
    // Text with its box's top-left corner at the point; returns the box's size.
    Vector2 DrawText(std::string_view utf8, Vector2 topLeft, float pixelSize, Color color);
    // Limits the overlay drawing that follows to a rectangle (within any clip already pushed),
    // until the matching PopClip. Rects and glyphs are cut with their texture coordinates.
    void PushClip(Vector2 topLeft, Vector2 size);
    void PopClip();
    // Whether the overlay drawing that follows goes behind the 3D scene, over its sky (a
    // picture behind the level), or over everything (the default, again at every frame).
    void SetOverlayBehindScene(bool behind);
    GlyphAtlas& glyphAtlas() { return _atlas; }
    // Bytes the renderers hold in GL textures and targets now (mipmaps and samples counted).
    static std::int64_t GlTextureBytes();

private:
    struct Impl;
    void DrawScene(Scene& scene, int width, int height);
    // The overlay's runs drawn behind the scene, or the others over it.
    void DrawOverlay(int width, int height, bool behindScene);
    void GovernFrame();

    Window& _window;
    std::unique_ptr<Impl> _impl;
    GlyphAtlas _atlas;
    RenderStats _stats;
    std::optional<QualityGovernor> _governor;
    std::chrono::steady_clock::time_point _lastDraw;
    std::string _screenshotPath;
    bool _ok = false;
    bool _present = true;
};

}  // namespace engine
