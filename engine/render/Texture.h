#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

// An RGBA8 picture on the CPU, top row first. The renderer uploads it on first use and again
// when its version moves. Pictures of kFaceSize × kFaceSize share one texture array on the
// GPU, so cubes with different numbers still draw together.
//
// A picture may be painted on demand: its painter runs (once) the first time anything reads or
// writes its pixels, so pictures made at start-up but shown later, or never (headless), cost
// only their size until then.
class Texture {
public:
    static constexpr int kFaceSize = 128;
    using Painter = std::function<void(Texture&)>;

    Texture(int width, int height);
    // The painter fills the picture when its pixels are first needed; it sees them cleared.
    // `anyThread` says it touches nothing but the picture (decoding a file, drawing shapes;
    // not rasterising text), so that PaintAhead may run it on a worker thread.
    Texture(int width, int height, Painter painter, bool anyThread = false);
    ~Texture();
    // Pictures are shared, never copied: an unpainted one is listed by its address.
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    // Paints pictures still waiting for their first use, at most `count` of them, so that idle
    // frames take the work from the frame that first shows them; repaintable ones are left
    // waiting. Returns how many it would still paint.
    static std::size_t PaintWaiting(std::size_t count);
    // Starts painting a picture that may be painted anywhere on a worker thread, so that its
    // pixels are likely ready when they are first needed: whoever needs them first waits for
    // the worker, or paints it there if no worker has started on it. Main thread only; nothing
    // for a painted picture or one that must be painted on the main thread.
    void PaintAhead() const;
    int width() const { return _width; }
    int height() const { return _height; }
    std::vector<uint8_t>& pixels() {
        if (!painted()) Paint();
        return _pixels;
    }
    const std::vector<uint8_t>& pixels() const {
        if (!painted()) Paint();
        return _pixels;
    }
    // False while the painter has not finished yet.
    bool painted() const { return _painted.load(std::memory_order_acquire); }
    // Keeps the painter after it ran, so that ReleasePixels may drop the pixels once they are
    // on the GPU and the next read paints them again (a picture decoded from a file). Call
    // before the pixels are first read.
    void SetRepaintable() { _repaintable = true; }
    // Frees the pixels of a repaintable picture that was painted and not changed since
    // (MarkChanged); false (nothing done) for any other. Main thread only.
    bool ReleasePixels();
    void SetPixel(int x, int y, Color c);
    Color GetPixel(int x, int y) const;
    void Fill(Color c);
    void MarkChanged() { _version.fetch_add(1, std::memory_order_relaxed); }

    uint64_t id() const { return _id; }
    uint32_t version() const { return _version.load(std::memory_order_relaxed); }
    bool repeat = false;  // wrap instead of clamping at the edges

private:
    friend class PaintWorkers;
    void Paint() const;
    // Runs the painter, on whichever thread claimed the picture.
    void PaintHere() const;

    int _width, _height;
    mutable std::vector<uint8_t> _pixels;
    mutable Painter _painter;
    uint64_t _id;
    std::atomic<uint32_t> _version{1};
    mutable std::atomic<bool> _painted{true};
    bool _anyThread = false;
    bool _repaintable = false;
    uint32_t _paintedVersion = 0;  // a version past it: written since, not the painter's
    mutable bool _ahead = false;   // handed to the workers (main thread only)
};

// Text in a colour on a transparent picture just big enough for it (flying score numbers,
// world-space labels).
std::shared_ptr<Texture> MakeTextTexture(std::string_view text, float pixelSize, Color color);

// One face of a numbered cube: the background colour with the text centred, scaled down to
// fit when it is long ("256k").
std::shared_ptr<Texture> MakeNumberFaceTexture(std::string_view text, Color background,
                                               Color textColor);

// One face texture per distinct text and colours, made on first request and shared after.
class NumberFaceTextures {
public:
    std::shared_ptr<Texture> Get(std::string_view text, Color background, Color textColor);
    std::size_t count() const { return _textures.size(); }
    void Clear() { _textures.clear(); }

private:
    std::unordered_map<std::string, std::shared_ptr<Texture>> _textures;
};

}  // namespace engine
