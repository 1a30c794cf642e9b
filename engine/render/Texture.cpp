#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/text/Text.h"

namespace engine {

namespace {
uint64_t g_nextTextureId = 1;
// The picture this thread's painter is filling: its own reads and writes go straight through.
thread_local const Texture* g_paintingHere = nullptr;
bool g_workersGone = false;
// Pictures whose painter has not run, in the order they were made.
std::vector<const Texture*> g_waiting;

void StopWaiting(const Texture* t) {
    auto it = std::find(g_waiting.begin(), g_waiting.end(), t);
    if (it != g_waiting.end()) g_waiting.erase(it);
}

// Rounds half away from zero like lround, without its library call (pictures are painted
// pixel by pixel).
uint8_t ToByte(float v) {
    const float s = std::clamp(v, 0.f, 1.f) * 255.f;
    const int whole = static_cast<int>(s);
    return static_cast<uint8_t>(s - static_cast<float>(whole) >= 0.5f ? whole + 1 : whole);
}
}  // namespace

// Threads that paint pictures handed to them by PaintAhead, oldest first; started on the first
// one, stopped when the program ends.
class PaintWorkers {
public:
    static PaintWorkers& Instance() {
        static PaintWorkers workers;
        return workers;
    }
    ~PaintWorkers() {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _stop = true;
        }
        _work.notify_all();
        for (std::thread& t : _threads)
            t.join();
        // Pictures still queued at exit (kept in static caches) are painted, if ever, where
        // they are read.
        g_workersGone = true;
    }
    void Add(const Texture* t) {
        std::lock_guard<std::mutex> lock(_mutex);
        _queue.push_back(t);
        if (_threads.empty()) {
            const unsigned cores = std::thread::hardware_concurrency();
            const unsigned n = std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 3u);
            for (unsigned i = 0; i < n; ++i)
                _threads.emplace_back([this] { Run(); });
        }
        _work.notify_one();
    }
    // True when the picture was still queued: the caller paints it. Otherwise waits for the
    // worker painting it.
    static bool TakeBack(const Texture* t) {
        if (g_workersGone) return true;
        return Instance().TakeBackQueued(t);
    }

private:
    PaintWorkers() = default;
    bool TakeBackQueued(const Texture* t) {
        std::unique_lock<std::mutex> lock(_mutex);
        if (auto it = std::find(_queue.begin(), _queue.end(), t); it != _queue.end()) {
            _queue.erase(it);
            return true;
        }
        _done.wait(lock, [t] { return t->painted(); });
        return false;
    }
    void Run() {
        std::unique_lock<std::mutex> lock(_mutex);
        for (;;) {
            _work.wait(lock, [this] { return _stop || !_queue.empty(); });
            if (_stop) return;
            const Texture* t = _queue.front();
            _queue.pop_front();
            lock.unlock();
            t->PaintHere();
            lock.lock();
            _done.notify_all();
        }
    }

    std::mutex _mutex;
    std::condition_variable _work, _done;
    std::deque<const Texture*> _queue;
    std::vector<std::thread> _threads;
    bool _stop = false;
};

Texture::Texture(int width, int height)
    : _width(std::max(width, 1)),
      _height(std::max(height, 1)),
      _pixels(static_cast<std::size_t>(_width) * _height * 4, 0),
      _id(g_nextTextureId++) {}

Texture::Texture(int width, int height, Painter painter, bool anyThread)
    : _width(std::max(width, 1)),
      _height(std::max(height, 1)),
      _painter(std::move(painter)),
      _id(g_nextTextureId++),
      _painted(!_painter),
      _anyThread(anyThread) {
    if (painted())
        _pixels.assign(static_cast<std::size_t>(_width) * _height * 4, 0);
    else
        g_waiting.push_back(this);
}

Texture::~Texture() {
    if (painted()) return;
    // Off the workers' queue, or waited for if one of them is painting it.
    if (_ahead)
        PaintWorkers::TakeBack(this);
    else
        StopWaiting(this);
}

std::size_t Texture::PaintWaiting(std::size_t count) {
    // Repaintable pictures (decoded from files) are left to the frame that first shows them,
    // which decodes them on the workers: painted ahead here, every picture of the shop would
    // sit decoded on the CPU, shown or not.
    std::size_t i = 0;
    while (count > 0 && i < g_waiting.size()) {
        if (g_waiting[i]->_repaintable) {
            ++i;
            continue;
        }
        g_waiting[i]->Paint();  // which takes it off the list
        --count;
    }
    return static_cast<std::size_t>(std::count_if(
        g_waiting.begin(), g_waiting.end(), [](const Texture* t) { return !t->_repaintable; }));
}

void Texture::PaintAhead() const {
    if (painted() || _ahead || !_anyThread || g_workersGone) return;
#ifndef __EMSCRIPTEN__  // a page runs no threads
    _ahead = true;
    StopWaiting(this);
    PaintWorkers::Instance().Add(this);
#endif
}

void Texture::Paint() const {
    if (g_paintingHere == this) return;  // the painter itself drawing into it
    if (_ahead) {
        // A worker has it, or it is still queued and this thread takes it back.
        if (!PaintWorkers::TakeBack(this)) return;
    } else {
        StopWaiting(this);
    }
    PaintHere();
}

void Texture::PaintHere() const {
    const Texture* outer = g_paintingHere;
    g_paintingHere = this;
    _pixels.assign(static_cast<std::size_t>(_width) * _height * 4, 0);
    // Painting is not a change: a picture uploaded after it is already current.
    Texture& self = const_cast<Texture&>(*this);
    const uint32_t version = self.version();
    Painter painter = std::move(_painter);
    _painter = nullptr;
    painter(self);
    if (_repaintable) _painter = std::move(painter);
    self._version.store(version, std::memory_order_relaxed);
    self._paintedVersion = version;
    g_paintingHere = outer;
    _painted.store(true, std::memory_order_release);
}

bool Texture::ReleasePixels() {
    if (!_repaintable || !painted() || !_painter || version() != _paintedVersion) return false;
    // Off the workers' hands for good: the next read paints it here.
    _ahead = false;
    _pixels.clear();
    _pixels.shrink_to_fit();
    _painted.store(false, std::memory_order_release);
    return true;
}

void Texture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    uint8_t* p = pixels().data() + (static_cast<std::size_t>(y) * _width + x) * 4;
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return {0, 0, 0, 0};
    const uint8_t* p = pixels().data() + (static_cast<std::size_t>(y) * _width + x) * 4;
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

void Texture::Fill(Color c) {
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x)
            SetPixel(x, y, c);
}

std::shared_ptr<Texture> MakeTextTexture(std::string_view text, float pixelSize, Color color) {
    TextBitmap bm;
    RasterizeText(text, pixelSize, bm, 2);
    auto tex = std::make_shared<Texture>(bm.width, bm.height);
    for (int y = 0; y < bm.height; ++y)
        for (int x = 0; x < bm.width; ++x) {
            const float a = bm.alpha[static_cast<std::size_t>(y) * bm.width + x] / 255.f;
            tex->SetPixel(x, y, {color.r, color.g, color.b, color.a * a});
        }
    return tex;
}

namespace {

// The label's ink spans this much of the face's height, and at most this much of its width
// (inside the bevel); long labels are narrowed first, then made smaller.
constexpr float kInkHeight = 0.54f;
constexpr float kInkWidth = 0.76f;
constexpr float kNarrowest = 0.58f;
constexpr LabelStyle kFaceStyle{0.8f, 0.05f};
// A rim of a shade of the face around the label, away from the text's own lightness.
constexpr int kOutline = 5;

float Lightness(Color c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

// The label at the size and narrowing that fill the face's box for it.
void FitLabel(std::string_view text, int faceSize, TextBitmap& out) {
    const float maxHeight = faceSize * kInkHeight, maxWidth = faceSize * kInkWidth;
    constexpr float kProbe = 100;
    LabelStyle style = kFaceStyle;
    RasterizeLabel(text, kProbe, style, out);
    if (out.width <= 0 || out.height <= 0) return;
    float pixelSize = kProbe * maxHeight / static_cast<float>(out.height);
    float width = static_cast<float>(out.width) * pixelSize / kProbe;
    if (width > maxWidth) {
        const float squeeze = std::max(kNarrowest / style.widthScale, maxWidth / width);
        style.widthScale *= squeeze;
        width *= squeeze;
    }
    if (width > maxWidth) pixelSize *= maxWidth / width;
    RasterizeLabel(text, pixelSize, style, out, kOutline + 1);
}

void PaintNumberFace(Texture& face, std::string_view text, Color background, Color textColor) {
    constexpr int kSize = Texture::kFaceSize;
    face.Fill(background);
    TextBitmap bm;
    FitLabel(text, kSize, bm);
    if (bm.width <= 0 || bm.height <= 0) return;

    // The rim: the label's coverage widened by kOutline pixels, with a soft last pixel.
    const int w = bm.width, h = bm.height;
    std::vector<float> rim(static_cast<std::size_t>(w) * h, 0.f);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float best = 0;
            for (int dy = -kOutline; dy <= kOutline && best < 1; ++dy)
                for (int dx = -kOutline; dx <= kOutline; ++dx) {
                    const int sx = x + dx, sy = y + dy;
                    if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                    const float reach = std::clamp(
                        kOutline + 0.5f - std::sqrt(static_cast<float>(dx * dx + dy * dy)), 0.f,
                        1.f);
                    best = std::max(
                        best, reach * bm.alpha[static_cast<std::size_t>(sy) * w + sx] / 255.f);
                }
            rim[static_cast<std::size_t>(y) * w + x] = best;
        }
    const bool lightText = Lightness(textColor) > Lightness(background);
    const Color rimColor = lightText ? Color::Lerp(background, {0, 0, 0, 1}, 0.45f)
                                     : Color::Lerp(background, {1, 1, 1, 1}, 0.55f);

    const int ox = (kSize - w) / 2;
    const int oy = (kSize - h) / 2;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * w + x;
            const float a = bm.alpha[i] / 255.f;
            if (rim[i] <= 0) continue;
            const Color under = Color::Lerp(background, rimColor, rim[i]);
            face.SetPixel(ox + x, oy + y, Color::Lerp(under, textColor, a));
        }
}

}  // namespace

// Made when a cube of the number is made, painted when it is first drawn: headless, never.
std::shared_ptr<Texture> MakeNumberFaceTexture(std::string_view text, Color background,
                                               Color textColor) {
    return std::make_shared<Texture>(
        Texture::kFaceSize, Texture::kFaceSize,
        [label = std::string(text), background, textColor](Texture& face) {
            PaintNumberFace(face, label, background, textColor);
        });
}

std::shared_ptr<Texture> NumberFaceTextures::Get(std::string_view text, Color background,
                                                 Color textColor) {
    char key[96];
    std::snprintf(key, sizeof key, "%.3f,%.3f,%.3f,%.3f|%.3f,%.3f,%.3f,%.3f|", background.r,
                  background.g, background.b, background.a, textColor.r, textColor.g, textColor.b,
                  textColor.a);
    std::string k = key;
    k.append(text);
    auto it = _textures.find(k);
    if (it != _textures.end()) return it->second;
    auto tex = MakeNumberFaceTexture(text, background, textColor);
    _textures.emplace(std::move(k), tex);
    return tex;
}

}  // namespace engine
