// Feeds arbitrary text to twofold-save's JSON reader: it builds a record or fails, and a record
// it builds dumps to JSON that builds the same record again.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/save/SaveJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    static const char* const kClasses[] = {"GameData", "LevelData", "AnalyticsData",
                                           "Shop.ShopData"};
    std::string_view className = kClasses[data[0] % 4];
    std::string_view json(reinterpret_cast<const char*>(data + 1), size - 1);
    game::SaveRecord record;
    std::string error;
    if (!game::ParseSaveRecordJson(className, json, record, error)) return 0;
    std::string dumped = game::DumpSaveRecordJson(record);
    game::SaveRecord again;
    if (!game::ParseSaveRecordJson(className, dumped, again, error)) std::abort();
    if (game::DumpSaveRecordJson(again) != dumped) std::abort();
    return 0;
}
