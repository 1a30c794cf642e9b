// Feeds arbitrary bytes to the text-table reader and formats every text it returns: the
// reader accepts or refuses, never crashes, and a table it accepts stores with the last
// element of a key winning.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Core.h"
#include "game/localisation/CompositeFormat.h"
#include "game/localisation/LocaleTable.h"
#include "game/localisation/TextTableReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::LogCapture quiet;  // the reader logs every skipped element
    quiet.Clear();
    std::string_view document(reinterpret_cast<const char*>(data), size);
    std::vector<game::LocaleData> entries;
    if (!game::ReadTextTable(document, "fuzz.json", entries)) {
        if (!entries.empty()) std::abort();
        return 0;
    }
    game::LocaleTable table;
    for (const auto& e : entries)
        table.Set(e);
    for (const auto& e : entries) {
        const game::LocaleData* stored = table.Find(e.LocaleId());
        if (!stored) std::abort();
        game::FormatComposite(stored->Text(), {"a", "bb", "ccc"});
        game::PlaceholderIndices(stored->Text());
    }
    if (!entries.empty() && table.Find(entries.back().LocaleId())->Text() != entries.back().Text())
        std::abort();
    return 0;
}
