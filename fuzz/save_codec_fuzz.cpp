// Feeds arbitrary bytes to the save-file reader. The direct path and the general reader agree
// on every input, and a stream that reads writes a stream that reads back to the same record.
// Seeds: fuzz/corpus/save_codec (the golden save files).
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "game/save/SaveCodec.h"
#include "game/save/SaveJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static game::SaveCodec codec;
    game::SaveRecord record, general;
    std::string error;
    bool ok = codec.Decode(std::span(data, size), record, error);
    if (codec.Decode(std::span(data, size), general, error, game::SaveCodec::Path::General) != ok) {
        std::abort();
    }
    if (!ok) return 0;
    if (game::DumpSaveRecordJson(general) != game::DumpSaveRecordJson(record)) std::abort();
    std::vector<uint8_t> written;
    codec.Encode(record, written);
    game::SaveRecord again;
    if (!codec.Decode(written, again, error) || !codec.lastDecodeWasDirect()) std::abort();
    if (game::DumpSaveRecordJson(again) != game::DumpSaveRecordJson(record)) std::abort();
    return 0;
}
