#include "game/progress/SaveFile.h"

#include <vector>

#include "engine/platform/Platform.h"
#include "game/progress/SaveCodec.h"

namespace game {

namespace {

// Everything runs on the main thread; one codec keeps its buffers between saves.
SaveCodec& Codec() {
    static SaveCodec codec;
    return codec;
}

}  // namespace

bool ReadSaveFile(const std::string& path, SaveRecord& record, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!engine::Storage::ReadFile(path, bytes, MAX_SAVE_FILE_BYTES, error)) return false;
    return Codec().Decode(bytes, record, error);
}

bool WriteSaveFile(const std::string& path, const SaveRecord& record, std::string& error) {
    std::vector<uint8_t> bytes;
    Codec().Encode(record, bytes);
    return engine::Storage::WriteFileAtomically(path, bytes, error);
}

}  // namespace game
