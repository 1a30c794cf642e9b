#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/progress/SaveRecord.h"
#include "game/progress/nrbf/NrbfReader.h"
#include "game/progress/nrbf/NrbfWriter.h"

namespace game {

// Save records to and from MS-NRBF streams, laid out as the reference serialiser lays them out
// so that each side reads the other's files. Reading builds only the game's records and the
// collection forms they use, never a class named by the file. Keeps its scratch buffers between
// calls: reuse one codec to save allocations.
class SaveCodec {
public:
    // Appends the stream of one record to `out`.
    void Encode(const SaveRecord& record, std::vector<uint8_t>& out);
    // The record the bytes hold; false with a one-line reason when they hold none.
    bool Decode(std::span<const uint8_t> bytes, SaveRecord& record, std::string& error);

private:
    nrbf::Graph _graph;
    nrbf::Reader _reader;
    nrbf::Writer _writer;
    std::unordered_map<std::string_view, uint32_t> _strings;
};

// Reads private fields of the records for the codec.
struct SaveCodecAccess {
    static auto& AchievedNumbers(AnalyticsData& d) { return d._achievedNumbers; }
    static auto& AdsWatched(AnalyticsData& d) { return d._adsWatched; }
    static auto& SelectedItems(ShopData& d) { return d._selectedItems; }
    static auto& BoughtItems(ShopData& d) { return d._boughtItems; }
    static auto& ItemAdsWatched(ShopData& d) { return d._itemAdsWatched; }
    static const auto& AchievedNumbers(const AnalyticsData& d) { return d._achievedNumbers; }
    static const auto& AdsWatched(const AnalyticsData& d) { return d._adsWatched; }
    static const auto& SelectedItems(const ShopData& d) { return d._selectedItems; }
    static const auto& BoughtItems(const ShopData& d) { return d._boughtItems; }
    static const auto& ItemAdsWatched(const ShopData& d) { return d._itemAdsWatched; }
};

}  // namespace game
