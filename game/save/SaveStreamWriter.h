#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/save/SaveRecord.h"
#include "game/save/SaveStreamObject.h"
#include "game/save/SaveWireForms.h"

namespace game {

// Writes a record straight from its field table as one MS-NRBF stream (layout in SaveCodec.h).
// The object numbering follows one counter shared by objects and libraries: an object takes
// the next number when first met, a value type written inline takes the next number negated
// at every meeting, and meeting a numbered object again uses up a number too unless it was the
// object met just before. A class written before is written again by reference to its first
// record. Keeps its buffers: a reused writer does not allocate for lists and flags.
class SaveStreamWriter {
public:
    void Write(const SaveRecord& record, std::vector<uint8_t>& out);
    // The same for a record held as its own type, which spares copying it into a SaveRecord.
    template <class R>
    void Write(const R& record, std::vector<uint8_t>& out);

private:
    friend class SaveStreamWriterPass;

    using Kind = SaveStreamObject;
    struct Pending {
        Kind kind;
        uint8_t form;  // the dictionary form or comparer
        int32_t id;
        const void* object;
    };

    std::vector<Pending> _queue;
    std::unordered_map<std::string_view, int32_t> _strings;  // text → id of its string object
};

}  // namespace game
