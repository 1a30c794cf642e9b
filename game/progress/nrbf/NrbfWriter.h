#pragma once

#include <cstdint>
#include <vector>

#include "game/progress/nrbf/NrbfGraph.h"

namespace game::nrbf {

// Writes a graph as one MS-NRBF stream the way the reference serialiser lays it out: objects in
// first-met order from the root (referenced objects queued, value types and first-met strings
// inline), one id counter shared by objects and libraries, a class record repeated by id,
// libraries written just before the first record that names them, null runs merged.
class Writer {
public:
    // Appends the stream to `out`. The graph must hold single-dimension arrays only.
    void Write(const Graph& graph, std::vector<uint8_t>& out);

private:
    friend class WriterPass;
    std::vector<int32_t> _objectIds;
    std::vector<int32_t> _classRecordIds;
    std::vector<int32_t> _libraryIds;
    std::vector<uint32_t> _queue;
};

}  // namespace game::nrbf
