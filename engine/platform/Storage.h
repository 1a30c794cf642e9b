#pragma once

#include <string>
#include <string_view>

namespace engine {

// The app's persistent data directory and whole-file access inside it.
namespace Storage {
// Uses this directory instead of SDL's per-user one (--data-dir); made if missing.
void SetDataDir(std::string directory);
// The data directory without a trailing separator, so that DataDir() + "/file" is a path.
// SDL's per-user path unless SetDataDir was called.
const std::string& DataDir();

bool ReadFile(const std::string& path, std::string& out);
// Writes a temporary file beside the target, flushes it and renames it over the target, so
// the old file stays whole if anything fails. False (logged) on failure.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);
}  // namespace Storage

}  // namespace engine
