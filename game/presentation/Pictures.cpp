/*
 * Loads textures by content path and keeps them in a cache for the life of the process. Get joins
 * the content directory and the path into a full path, which is both the file to load and the
 * cache key; Refresh walks the same cache to reload pixels. The directory, cache and path buffer
 * are statics used without a lock, so calls must not overlap across threads.
 */
#include "game/presentation/Pictures.h"

#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/Render.h"

namespace game::Pictures {

namespace {

std::string& Directory() {
    static std::string directory = TWOFOLD_CONTENT_DIR;
    return directory;
}

// Failures stay in the cache as null, so a missing file is reported once.
std::unordered_map<std::string, std::shared_ptr<engine::Texture>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<engine::Texture>> cache;
    return cache;
}

}  // namespace

// The cache is keyed by full path, so pictures loaded under an earlier directory stay in it but
// are not returned for the new one.
void SetContentDirectory(const std::string& directory) {
    Directory() = directory;
}

std::shared_ptr<engine::Texture> Get(const std::string& path) {
    if (path.empty()) return nullptr;
    // Built in kept room: a board's start asks for its picture each time.
    static std::string full;
    full.assign(Directory()).append("/").append(path);
    auto& cache = Cache();
    if (auto it = cache.find(full); it != cache.end()) return it->second;
    std::string error;
    std::shared_ptr<engine::Texture> picture = engine::LoadPngOnDemand(full, error);
    if (!picture) engine::Log::Error("Pictures: " + error);
    cache.emplace(full, picture);
    return picture;
}

int Refresh() {
    int changed = 0;
    for (auto& [path, picture] : Cache()) {
        if (!picture) continue;
        std::string error;
        std::shared_ptr<engine::Texture> now = engine::LoadPng(path, error);
        if (!now || now->width() != picture->width() || now->height() != picture->height())
            continue;
        std::vector<uint8_t>& pixels = picture->pixels();
        if (std::memcmp(pixels.data(), now->pixels().data(), pixels.size()) == 0) continue;
        // Swapped into the existing texture, so everything holding it gets the new pixels without
        // calling Get again.
        pixels.swap(now->pixels());
        picture->MarkChanged();
        ++changed;
    }
    return changed;
}

engine::Color MeanColor(const std::shared_ptr<engine::Texture>& picture) {
    if (!picture) return {1, 1, 1, 1};
    const auto& px = picture->pixels();
    double sum[3] = {0, 0, 0};
    for (std::size_t i = 0; i + 3 < px.size(); i += 4)
        for (int k = 0; k < 3; ++k)
            sum[k] += px[i + static_cast<std::size_t>(k)];
    // Sums are of 0 to 255 bytes, the fourth of each pixel left out: two pixels with red 255 and 0
    // give 255 / 510 = 0.5.
    const double n = static_cast<double>(px.size() / 4) * 255.0;
    return {static_cast<float>(sum[0] / n), static_cast<float>(sum[1] / n),
            static_cast<float>(sum[2] / n), 1};
}

}  // namespace game::Pictures
