#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/save/SaveRecord.h"
#include "game/save/SaveStreamReader.h"
#include "game/save/SaveStreamWriter.h"
#include "game/save/nrbf/NrbfReader.h"

namespace game {

// Save records to and from MS-NRBF streams. Writing lays a record out in one fixed way: objects
// numbered in the order they are first met from the root, referenced objects written after
// their referrer in that order, value types and first-met strings inline. Reading takes that
// layout on a direct path and any other well-formed stream through the general reader, which
// builds the stream's object graph under its limits first; both build only the game's records
// and the collection forms they use, never a class named by the file. Keeps its scratch
// buffers between calls: reuse one codec to save allocations.
class SaveCodec {
public:
    enum class Path { Any, General };

    // Appends the stream of one record to `out`.
    void Encode(const SaveRecord& record, std::vector<uint8_t>& out);
    // GameData, LevelData, AnalyticsData or ShopData, written without a copy.
    template <class R>
    void Encode(const R& record, std::vector<uint8_t>& out) {
        _writer.Write(record, out);
    }
    // The record the bytes hold; false with a one-line reason when they hold none. A record
    // that already holds the class read keeps its storage. Path::General skips the direct path
    // (both paths give the same record for every stream the direct path takes).
    bool Decode(std::span<const uint8_t> bytes, SaveRecord& record, std::string& error,
                Path path = Path::Any);
    // Whether the last successful Decode took the direct path.
    bool lastDecodeWasDirect() const { return _lastDirect; }

private:
    SaveStreamWriter _writer;
    SaveStreamReader _direct;
    nrbf::Graph _graph;
    nrbf::Reader _reader;
    bool _lastDirect = false;
};

}  // namespace game
