/*
 * Holds the pixel work for the pictures: colour arithmetic, resampling, cropping, drawing one
 * picture over another, and packing the result as PNG bytes. Alpha is straight throughout, so
 * Blend and the shrinking path of Resized weight colours by alpha and divide it out again, while
 * Mix, and with it Sample, does not. Colour channels may leave 0 to 1 during painting, since
 * EncodePng clamps them when it makes bytes. The noise and distance functions keep no state, so
 * equal arguments give equal pixels.
 */
#include "tools/shopart/Picture.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>

namespace shopart {

Rgba Hex(uint32_t rgb, float alpha) {
    return {((rgb >> 16) & 0xFF) / 255.f, ((rgb >> 8) & 0xFF) / 255.f, (rgb & 0xFF) / 255.f, alpha};
}

Rgba Mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Rgba Scale(Rgba c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

float Clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}

// An S-curve that is flat at both edges. With edges 0.6 and 0.9, x = 0.675 gives t = 0.25 and a
// result of 0.156. The edges must differ, as their difference is the divisor.
float Smooth(float e0, float e1, float x) {
    const float t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

Picture::Picture(int width, int height, Rgba fill)
    : _w(width), _h(height), _px(static_cast<std::size_t>(width) * height, fill) {}

Rgba Picture::Sample(float u, float v) const {
    // The half-pixel shift puts whole numbers on pixel centres: in a picture 4 wide, u = 0.5
    // becomes 1.5, halfway between pixels 1 and 2. The picture must not be empty.
    const float fx = std::clamp(u * _w - 0.5f, 0.f, static_cast<float>(_w - 1));
    const float fy = std::clamp(v * _h - 0.5f, 0.f, static_cast<float>(_h - 1));
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const int x1 = std::min(x0 + 1, _w - 1), y1 = std::min(y0 + 1, _h - 1);
    const float tx = fx - x0, ty = fy - y0;
    return Mix(Mix(At(x0, y0), At(x1, y0), tx), Mix(At(x0, y1), At(x1, y1), tx), ty);
}

void Picture::Blend(int x, int y, Rgba c, float cover) {
    if (x < 0 || y < 0 || x >= _w || y >= _h) return;
    const float sa = Clamp01(c.a * cover);
    if (sa <= 0) return;
    Rgba& d = At(x, y);
    // sa is above 0 here, so a is too and the divisions hold. White at half cover over opaque
    // black gives sa = 0.5, a = 1 and k = 0.5: mid grey.
    const float a = sa + d.a * (1 - sa);
    const float k = d.a * (1 - sa);
    d = {(c.r * sa + d.r * k) / a, (c.g * sa + d.g * k) / a, (c.b * sa + d.b * k) / a, a};
}

Picture Picture::Resized(int width, int height) const {
    Picture out(width, height);
    const float sx = static_cast<float>(_w) / width, sy = static_cast<float>(_h) / height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Bilinear only if neither axis shrinks. When just one does, the box below serves both
            // and takes a single source pixel along the growing axis.
            if (sx <= 1 && sy <= 1) {
                out.At(x, y) = Sample((x + 0.5f) / width, (y + 0.5f) / height);
                continue;
            }
            // Every source pixel whose centre falls in the target pixel, alpha-weighted.
            const int x0 = static_cast<int>(x * sx),
                      x1 = std::max(x0 + 1, static_cast<int>((x + 1) * sx));
            const int y0 = static_cast<int>(y * sy),
                      y1 = std::max(y0 + 1, static_cast<int>((y + 1) * sy));
            Rgba sum{0, 0, 0, 0};
            int n = 0;
            for (int v = y0; v < std::min(y1, _h); ++v)
                for (int u = x0; u < std::min(x1, _w); ++u) {
                    const Rgba& p = At(u, v);
                    sum.r += p.r * p.a;
                    sum.g += p.g * p.a;
                    sum.b += p.b * p.a;
                    sum.a += p.a;
                    ++n;
                }
            // Colour is divided by the alpha sum, alpha by the pixel count: an opaque red and a
            // clear pixel give pure red at alpha 0.5, not dark red. An all-clear box stays
            // transparent.
            if (sum.a > 0) out.At(x, y) = {sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / n};
        }
    return out;
}

Picture Picture::Cropped(float aspect, float anchorY) const {
    int w = _w, h = _h;
    // Only one side is cut. A 720 x 1280 picture at aspect 1.5 keeps its width and becomes 480
    // high; anchorY 0.12 then starts it at row 96.
    if (static_cast<float>(_w) / _h > aspect)
        w = static_cast<int>(std::lround(_h * aspect));
    else
        h = static_cast<int>(std::lround(_w / aspect));
    Picture out(w, h);
    const int ox = (_w - w) / 2, oy = static_cast<int>((_h - h) * anchorY);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out.At(x, y) = At(ox + x, oy + y);
    return out;
}

void Picture::Paste(const Picture& other, int x, int y) {
    for (int v = 0; v < other.height(); ++v)
        for (int u = 0; u < other.width(); ++u)
            Blend(x + u, y + v, other.At(u, v));
}

namespace {

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8)
        out.push_back(static_cast<uint8_t>(v >> s));
}

void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    Put32(out, static_cast<uint32_t>(data.size()));
    // A PNG chunk's length counts the data alone, but its checksum covers the type as well, so it
    // starts here, after the length.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
    Put32(out, static_cast<uint32_t>(crc));
}

uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.f));
}

// On a tie the order is a, then b, then c; PNG decoders repeat this choice, so it can't change.
int Paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

}  // namespace

std::vector<uint8_t> Picture::EncodePng() const {
    bool opaque = true;
    // Tested on the rounded byte, so an alpha of 0.999 still counts as opaque and the fourth
    // channel is dropped.
    for (const Rgba& p : _px)
        if (Byte(p.a) != 255) opaque = false;
    const int channels = opaque ? 3 : 4;
    const std::size_t stride = static_cast<std::size_t>(_w) * channels;
    std::vector<uint8_t> rows(stride * _h);
    for (int y = 0; y < _h; ++y)
        for (int x = 0; x < _w; ++x) {
            const Rgba& p = At(x, y);
            uint8_t* o = rows.data() + y * stride + static_cast<std::size_t>(x) * channels;
            o[0] = Byte(p.r);
            o[1] = Byte(p.g);
            o[2] = Byte(p.b);
            if (channels == 4) o[3] = Byte(p.a);
        }
    // Each row takes the filter whose output has the smallest sum of magnitudes.
    std::vector<uint8_t> filtered;
    filtered.reserve((stride + 1) * _h);
    std::vector<uint8_t> best(stride), trial(stride);
    for (int y = 0; y < _h; ++y) {
        const uint8_t* row = rows.data() + y * stride;
        const uint8_t* up = y > 0 ? row - stride : nullptr;
        // -1 means no filter has been scored yet. Later filters must score strictly lower, so a
        // tie keeps the lower number and the output stays repeatable.
        long bestScore = -1;
        int bestFilter = 0;
        for (int f = 0; f < 5; ++f) {
            long score = 0;
            for (std::size_t i = 0; i < stride; ++i) {
                const int a = i >= static_cast<std::size_t>(channels) ? row[i - channels] : 0;
                const int b = up ? up[i] : 0;
                const int c = up && i >= static_cast<std::size_t>(channels) ? up[i - channels] : 0;
                const int pred = f == 0   ? 0
                                 : f == 1 ? a
                                 : f == 2 ? b
                                 : f == 3 ? (a + b) / 2
                                          : Paeth(a, b, c);
                trial[i] = static_cast<uint8_t>(row[i] - pred);
                // The byte is read as a signed difference: 3 - 5 wraps to 254 and scores 2, not
                // 254.
                score += std::min<int>(trial[i], 256 - trial[i]);
            }
            if (bestScore < 0 || score < bestScore) {
                bestScore = score;
                bestFilter = f;
                best.swap(trial);
            }
        }
        filtered.push_back(static_cast<uint8_t>(bestFilter));
        filtered.insert(filtered.end(), best.begin(), best.end());
    }
    // Passed as the buffer's capacity, then overwritten by compress2 with the real length, which
    // is why packed is resized afterwards.
    uLongf packedSize = compressBound(static_cast<uLong>(filtered.size()));
    std::vector<uint8_t> packed(packedSize);
    compress2(packed.data(), &packedSize, filtered.data(), static_cast<uLong>(filtered.size()), 6);
    packed.resize(packedSize);

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    Put32(header, static_cast<uint32_t>(_w));
    Put32(header, static_cast<uint32_t>(_h));
    header.insert(header.end(), {8, static_cast<uint8_t>(opaque ? 2 : 6), 0, 0, 0});
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", packed);
    Chunk(png, "IEND", {});
    return png;
}

float Hash(int x, int y, int seed) {
    // Unsigned arithmetic makes overflow wrap in a defined way, also for negative coordinates. The
    // 24 bits kept at the end fit a float exactly.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

float ValueNoise(float x, float y, int seed) {
    // floor, not a plain cast, keeps cells even below zero: -0.25 lies in cell -1 at 0.75.
    // Neighbouring cells share corner values, so no seam shows.
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    float tx = x - fx, ty = y - fy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const float a = Hash(ix, iy, seed), b = Hash(ix + 1, iy, seed);
    const float c = Hash(ix, iy + 1, seed), d = Hash(ix + 1, iy + 1, seed);
    return a + (b - a) * tx + (c - a) * ty + (a - b - c + d) * tx * ty;
}

float Fbm(float x, float y, int octaves, int seed) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += ValueNoise(x, y, seed + o * 101) * amp;
        norm += amp;
        x *= 2.03f;
        y *= 2.03f;
        amp *= 0.5f;
    }
    return sum / norm;
}

// hx and hy are half sizes. The box is shrunk by r, measured, then grown back by r: with half
// sizes 10 and r = 2 the centre gives -10, the square corner +0.83.
float RoundBox(float px, float py, float cx, float cy, float hx, float hy, float r) {
    const float qx = std::abs(px - cx) - hx + r, qy = std::abs(py - cy) - hy + r;
    const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
}

float Circle(float px, float py, float cx, float cy, float r) {
    return std::hypot(px - cx, py - cy) - r;
}

// Replaces an existing file but creates no folders. If opening fails, the write does nothing and
// the result is false.
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(f);
}

}  // namespace shopart
