// Feeds arbitrary bytes to the picture loader: it gives a texture of the size it announced or
// refuses, never crashes. stb_image is compiled here from Debian's header rather than taken
// from the packaged library, so that coverage reaches into the decoder.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "engine/core/Core.h"
#include "engine/render/Render.h"

// Last, so that its macros touch no header above.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::LogCapture quiet;
    quiet.Clear();
    std::string error;
    const auto texture = engine::DecodePng(std::span<const uint8_t>(data, size), error);
    if (!texture) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (texture->width() <= 0 || texture->height() <= 0 ||
        texture->width() > engine::kMaxPictureSide || texture->height() > engine::kMaxPictureSide ||
        texture->pixels().size() !=
            static_cast<size_t>(texture->width()) * static_cast<size_t>(texture->height()) * 4)
        std::abort();
    return 0;
}
