// Feeds arbitrary text to the leaderboard's table reader: it refuses it or gives at most the
// table's size of entries, best first, never crashes.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "game/integration/LeaderboardService.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using game::LeaderboardService;
    std::vector<LeaderboardService::Entry> entries;
    const bool read = LeaderboardService::ParseTable(
        std::string_view(reinterpret_cast<const char*>(data), size), entries);
    if (!read) {
        if (!entries.empty()) std::abort();
        return 0;
    }
    if (entries.size() > LeaderboardService::kMaxEntries) std::abort();
    for (size_t i = 1; i < entries.size(); ++i)
        if (entries[i - 1].score < entries[i].score) std::abort();
    return 0;
}
