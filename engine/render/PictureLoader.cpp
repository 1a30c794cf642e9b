#include "engine/render/PictureLoader.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <stb_image.h>

#include "engine/core/Log.h"
#include "engine/platform/Storage.h"

namespace engine {

namespace {
constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

uint32_t Be32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
}

// The chunks, walked before the decoder sees them: it sizes its buffer for the image data by
// the lengths they claim (2 GiB for a file of a hundred bytes), and passes an empty first one
// to memcpy as a null pointer.
bool ChunksSound(std::span<const uint8_t> bytes, std::string& error) {
    for (std::size_t at = sizeof kPngSignature; at + 8 <= bytes.size();) {
        const uint32_t length = Be32(bytes.data() + at);
        const bool data = std::memcmp(bytes.data() + at + 4, "IDAT", 4) == 0;
        if (length > bytes.size() - at - 8 || bytes.size() - at - 8 - length < 4) {
            error = "a PNG whose chunks are cut short";
            return false;
        }
        if (data && length == 0) {
            error = "a PNG with an empty image data chunk";
            return false;
        }
        if (std::memcmp(bytes.data() + at + 4, "IEND", 4) == 0) break;
        at += 12 + length;
    }
    return true;
}

// The picture's size from its header; false with `error` for anything but a PNG of an
// accepted size.
bool CheckPng(std::span<const uint8_t> bytes, int& w, int& h, std::string& error) {
    if (bytes.size() < sizeof kPngSignature ||
        std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) != 0) {
        error = "not a PNG file";
        return false;
    }
    if (bytes.size() > kMaxPictureFileBytes) {
        error = "larger than " + std::to_string(kMaxPictureFileBytes) + " bytes";
        return false;
    }
    if (!ChunksSound(bytes, error)) return false;
    int channels = 0;
    if (!stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                               static_cast<int>(bytes.size()), &w, &h, &channels)) {
        error = std::string("unreadable PNG: ") + stbi_failure_reason();
        return false;
    }
    if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide) {
        error = "a picture of " + std::to_string(w) + " x " + std::to_string(h) +
                " pixels (at most " + std::to_string(kMaxPictureSide) + " a side)";
        return false;
    }
    return true;
}

// Decodes into a texture of the header's size; false with `error` for a broken stream.
bool DecodeInto(std::span<const uint8_t> bytes, Texture& texture, std::string& error) {
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds; channels receives the file's own count.
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                            static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!pixels) {
        error = std::string("unreadable PNG: ") + stbi_failure_reason();
        return false;
    }
    // Equal sizes keep the copy inside the texture's buffer.
    if (w == texture.width() && h == texture.height())
        std::copy(pixels, pixels + static_cast<std::size_t>(w) * h * 4, texture.pixels().begin());
    stbi_image_free(pixels);
    return true;
}

}  // namespace

std::shared_ptr<Texture> DecodePng(std::span<const uint8_t> bytes, std::string& error) {
    int w = 0, h = 0;
    if (!CheckPng(bytes, w, h, error)) return nullptr;
    auto texture = std::make_shared<Texture>(w, h);
    if (!DecodeInto(bytes, *texture, error)) return nullptr;
    return texture;
}

std::shared_ptr<Texture> LoadPng(const std::string& path, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!Storage::ReadFile(path, bytes, kMaxPictureFileBytes, error)) return nullptr;
    std::shared_ptr<Texture> texture = DecodePng(bytes, error);
    if (!texture) error = "\"" + path + "\": " + error;
    return texture;
}

std::shared_ptr<Texture> LoadPngOnDemand(const std::string& path, std::string& error) {
    auto bytes = std::make_shared<std::vector<uint8_t>>();
    int w = 0, h = 0;
    if (!Storage::ReadFile(path, *bytes, kMaxPictureFileBytes, error)) return nullptr;
    if (!CheckPng(*bytes, w, h, error)) {
        error = "\"" + path + "\": " + error;
        return nullptr;
    }
    // The file's bytes stay: far smaller than the pixels, which are dropped once uploaded and
    // decoded again should anything read them later.
    auto texture = std::make_shared<Texture>(
        w, h,
        [bytes, path](Texture& texture) {
            std::string why;
            if (!DecodeInto(*bytes, texture, why)) Log::Error("render: \"" + path + "\": " + why);
        },
        true);
    texture->SetRepaintable();
    return texture;
}

}  // namespace engine
