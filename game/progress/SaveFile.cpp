#include "game/progress/SaveFile.h"

#include <vector>

#include "game/progress/AtomicFile.h"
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
    if (!ReadWholeFile(path, bytes, error, MAX_SAVE_FILE_BYTES)) return false;
    return Codec().Decode(bytes, record, error);
}

bool WriteSaveFile(const std::string& path, const SaveRecord& record, std::string& error) {
    std::vector<uint8_t> bytes;
    Codec().Encode(record, bytes);
    return WriteFileAtomically(path, bytes, error);
}

}  // namespace game
