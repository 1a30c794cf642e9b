// Feeds arbitrary bytes to the save-file reader. A stream that reads must write a stream that
// reads back to the same record. Seeds: fuzz/corpus/save_codec (the reference save files).
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "game/progress/SaveCodec.h"
#include "game/progress/SaveJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static game::SaveCodec codec;
    game::SaveRecord record;
    std::string error;
    if (!codec.Decode(std::span(data, size), record, error)) return 0;
    std::vector<uint8_t> written;
    codec.Encode(record, written);
    game::SaveRecord again;
    if (!codec.Decode(written, again, error)) std::abort();
    if (game::DumpSaveRecordJson(again) != game::DumpSaveRecordJson(record)) std::abort();
    return 0;
}
