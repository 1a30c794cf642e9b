#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The app's persistent data directory and whole-file access inside it.
namespace Storage {
// Uses this directory instead of SDL's per-user one (--data-dir); made if missing.
void SetDataDir(std::string directory);
// The data directory without a trailing separator, so that DataDir() + "/file" is a path.
// SDL's per-user path unless SetDataDir was called.
const std::string& DataDir();

// Reads a whole regular file of at most maxBytes. The path is checked to name a regular file
// before it is opened, and it is opened without blocking, so a FIFO or a device named like a
// save or content file is refused at once instead of hanging. False when the file is missing,
// not a regular file, larger than maxBytes or unreadable; `error` then says which, with the
// path, and `out` is left empty.
bool ReadFile(const std::string& path, std::string& out, std::size_t maxBytes, std::string& error);
bool ReadFile(const std::string& path, std::vector<uint8_t>& out, std::size_t maxBytes,
              std::string& error);
// Replaces the file so that a crash at any moment leaves the old file or the new one: the bytes
// go to <path>.tmp, made anew (whatever held that name is removed first, so a FIFO there
// cannot block it), synced and renamed over the target, and the directory is synced after. On
// failure the temporary file is removed, the old file is left as it was, `error` says why and the
// result is false.
bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes,
                         std::string& error);
// The same, logging the reason on failure.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);
// Opens (making it if missing) a file to append to, never waiting: a FIFO, device or folder
// in its place is refused at once. The descriptor, or -1 with `error` saying why.
int OpenForAppend(const std::string& path, std::string& error);

// While one lives, atomic writes skip their syncs. A file is still replaced whole by the
// rename, so a killed process loses nothing; only a power cut may bring back the old file.
// For saves made often in play, where a sync would stall the frame for milliseconds.
class UnsyncedWrites {
public:
    UnsyncedWrites();
    ~UnsyncedWrites();
    UnsyncedWrites(const UnsyncedWrites&) = delete;
    UnsyncedWrites& operator=(const UnsyncedWrites&) = delete;
};
}  // namespace Storage

}  // namespace engine
