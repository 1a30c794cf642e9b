#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace game {

// Replaces the file at `path` with `bytes` so that a crash at any moment leaves either the old
// file or the new one: the bytes go to a temporary file beside it, which is synced and then
// renamed over it, and the directory is synced after. On failure the temporary file is removed,
// the old file is left untouched, `error` says why and the result is false.
bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes,
                         std::string& error);

// Reads a whole file of at most `maxBytes`; false with a reason when it cannot.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& out, std::string& error,
                   size_t maxBytes);

}  // namespace game
