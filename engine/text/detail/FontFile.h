#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Storage.h"

namespace engine::detail {

// The largest font file taken; the biggest CJK collections are a few tens of MiB.
inline constexpr std::size_t kMaxFontFileBytes = 64u << 20;

// Opens a face from a font file read whole through the bounded reader, so that a FIFO or
// device named as a font is refused at once instead of hanging the start. `bytes` holds the
// file and must outlive the face. Null (logged) when the file cannot be read or parsed.
inline FT_Face OpenFontFile(FT_Library ft, const std::string& file, int index,
                            std::vector<uint8_t>& bytes) {
    std::string error;
    if (!Storage::ReadFile(file, bytes, kMaxFontFileBytes, error)) {
        Log::Warning("text: cannot open font: " + error);
        return nullptr;
    }
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(ft, bytes.data(), static_cast<FT_Long>(bytes.size()), index, &face) !=
        0) {
        Log::Warning("text: cannot open font \"" + file + "\"");
        bytes = {};
        return nullptr;
    }
    return face;
}

}  // namespace engine::detail
