#include "engine/render/PictureLoader.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <stb_image.h>

#include "engine/platform/Storage.h"

namespace engine {

namespace {
constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
}

std::shared_ptr<Texture> DecodePng(std::span<const uint8_t> bytes, std::string& error) {
    if (bytes.size() < sizeof kPngSignature ||
        std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) != 0) {
        error = "not a PNG file";
        return nullptr;
    }
    if (bytes.size() > kMaxPictureFileBytes) {
        error = "larger than " + std::to_string(kMaxPictureFileBytes) + " bytes";
        return nullptr;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &w, &h, &channels)) {
        error = std::string("unreadable PNG: ") + stbi_failure_reason();
        return nullptr;
    }
    if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide) {
        error = "a picture of " + std::to_string(w) + " x " + std::to_string(h) +
                " pixels (at most " + std::to_string(kMaxPictureSide) + " a side)";
        return nullptr;
    }
    stbi_uc* pixels = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
    if (!pixels) {
        error = std::string("unreadable PNG: ") + stbi_failure_reason();
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(w, h);
    std::copy(pixels, pixels + static_cast<std::size_t>(w) * h * 4, texture->pixels().begin());
    stbi_image_free(pixels);
    return texture;
}

std::shared_ptr<Texture> LoadPng(const std::string& path, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!Storage::ReadFile(path, bytes, kMaxPictureFileBytes, error)) return nullptr;
    std::shared_ptr<Texture> texture = DecodePng(bytes, error);
    if (!texture) error = "\"" + path + "\": " + error;
    return texture;
}

}  // namespace engine
