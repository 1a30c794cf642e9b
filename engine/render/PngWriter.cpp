/*
 * Turns a block of RGBA pixels into the bytes of a PNG and stores them on disk. The encoder
 * prefixes each row with a filter byte, deflates the result in memory and wraps it in three chunks
 * behind the file signature. An empty result is its sole sign of failure, which the writing
 * function turns into a log line and false before it touches the disk.
 */
#include "engine/render/PngWriter.h"

#include <zlib.h>

#include "engine/core/Log.h"
#include "engine/platform/Storage.h"

namespace engine {

namespace {

// Big-endian, as PNG requires: a width of 640 (0x280) becomes 00 00 02 80.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v >> 24));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

void Chunk(std::vector<uint8_t>& out, const char type[5], const uint8_t* data, std::size_t size) {
    Put32(out, static_cast<uint32_t>(size));
    // Taken after the length was written, because the checksum covers the type and data but not
    // the length.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (size) out.insert(out.end(), data, data + size);
    uLong crc = crc32(0, out.data() + start, static_cast<uInt>(size + 4));
    Put32(out, static_cast<uint32_t>(crc));
}

}  // namespace

std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return {};
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // Each row starts with filter 0 (none); deflate does the rest.
    std::vector<uint8_t> raw;
    raw.reserve((row + 1) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        const uint8_t* src = rgba.data() + row * static_cast<std::size_t>(y);
        raw.insert(raw.end(), src, src + row);
    }
    // An upper bound going in; compress2 replaces it with the real size, to which the buffer is
    // then cut.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) !=
        Z_OK)
        return {};
    packed.resize(packedSize);

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    uint8_t header[13];
    for (int i = 0; i < 4; ++i) {
        header[i] = static_cast<uint8_t>(static_cast<uint32_t>(width) >> (24 - 8 * i));
        header[4 + i] = static_cast<uint8_t>(static_cast<uint32_t>(height) >> (24 - 8 * i));
    }
    header[8] = 8;   // bits per channel
    header[9] = 6;   // RGBA
    header[10] = 0;  // deflate
    header[11] = 0;  // adaptive filtering
    header[12] = 0;  // no interlace
    Chunk(out, "IHDR", header, sizeof header);
    Chunk(out, "IDAT", packed.data(), packed.size());
    Chunk(out, "IEND", nullptr, 0);
    return out;
}

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    const std::vector<uint8_t> png = EncodePng(width, height, rgba);
    // A successful encode holds at least the eight signature bytes, so empty can only mean
    // failure.
    if (png.empty()) {
        Log::Error("render: cannot encode a " + std::to_string(width) + "x" +
                   std::to_string(height) + " picture");
        return false;
    }
    std::string error;
    if (Storage::WriteFileAtomically(path, png, error)) return true;
    Log::Error("render: cannot write screenshot \"" + path + "\": " + error);
    return false;
}

}  // namespace engine
