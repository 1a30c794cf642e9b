#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"

namespace game {

// Save files are replaced atomically by engine::Storage::WriteFileAtomically.
using engine::Storage::WriteFileAtomically;

// Reads a whole file of at most `maxBytes`; false with a reason when it cannot.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& out, std::string& error,
                   size_t maxBytes);

}  // namespace game
