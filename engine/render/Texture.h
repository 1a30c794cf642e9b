#pragma once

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
    Texture(int width, int height, Painter painter);
    ~Texture();
    // Pictures are shared, never copied: an unpainted one is listed by its address.
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    // Paints pictures still waiting for their first use, at most `count` of them, so that idle
    // frames take the work from the frame that first shows them. Returns how many still wait.
    static std::size_t PaintWaiting(std::size_t count);
    int width() const { return _width; }
    int height() const { return _height; }
    std::vector<uint8_t>& pixels() {
        if (!_painted) Paint();
        return _pixels;
    }
    const std::vector<uint8_t>& pixels() const {
        if (!_painted) Paint();
        return _pixels;
    }
    // False while the painter has not run yet.
    bool painted() const { return _painted; }
    void SetPixel(int x, int y, Color c);
    Color GetPixel(int x, int y) const;
    void Fill(Color c);
    void MarkChanged() { ++_version; }

    uint64_t id() const { return _id; }
    uint32_t version() const { return _version; }
    bool repeat = false;  // wrap instead of clamping at the edges

private:
    void Paint() const;

    int _width, _height;
    mutable std::vector<uint8_t> _pixels;
    mutable Painter _painter;
    uint64_t _id;
    uint32_t _version = 1;
    mutable bool _painted = true;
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
