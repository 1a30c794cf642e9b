#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/save/nrbf/NrbfGraph.h"

namespace game::nrbf {

struct ReadOptions {
    // Classes the caller can build; a record of any other class fails the read. Null: any.
    bool (*acceptClass)(std::string_view name) = nullptr;
    int maxDepth = 32;  // records nested inline in other records
};

// Parses one MS-NRBF stream into a graph. Every length and count is checked against the bytes
// left before anything is allocated, array slots are budgeted against the stream's size, and
// references are resolved after the stream ends: a dangling reference, a reference cycle or a
// record that does not parse fails the read with a one-line reason. The graph views `bytes`.
class Reader {
public:
    ReadOptions options;

    bool Read(std::span<const uint8_t> bytes, Graph& graph, std::string& error);

private:
    friend class ReaderPass;
    std::vector<std::pair<int32_t, uint32_t>> _objectIds;  // stream id, object index
    std::unordered_map<int32_t, uint32_t> _classIds;       // object id of a class record → class
    std::unordered_map<int32_t, int32_t> _libraryIds;      // library id → library index
    std::vector<uint8_t> _marks;
    std::vector<std::pair<uint32_t, uint32_t>> _stack;
};

}  // namespace game::nrbf
