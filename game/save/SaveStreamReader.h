#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/save/SaveRecord.h"
#include "game/save/SaveStreamObject.h"

namespace game {

// The direct path of the save reader: reads a stream laid out the way the game writes one
// (SaveCodec.h), record by record into the save record, comparing each class record with the
// one the field tables give. It holds the general reader's limits (every length against the
// bytes left, array slots against the stream's size, only the game's classes, every reference
// to an object of the stream, each id once) and refuses the rest: a stream in any other form,
// even a valid one, is left to the general reader, which also words the reason.
class SaveStreamReader {
public:
    // True with the record in `record` (which keeps its storage when it already held that
    // class); false when the stream is not in the game's layout or holds no valid record, in
    // which case `record` may be partly overwritten.
    bool Read(std::span<const uint8_t> bytes, SaveRecord& record);

private:
    friend class SaveStreamReaderPass;

    using Kind = SaveStreamObject;
    struct Pending {
        Kind kind;
        uint8_t form;  // the dictionary form or comparer
        int32_t id;
        void* object;
        int32_t count;    // CubeSlots: the list's count; Cubes: how many
        int32_t version;  // the change counter to restore once the elements are in
    };

    std::vector<Pending> _queue;
    std::vector<std::pair<int32_t, std::string_view>> _strings;  // by rising id
    std::string _text;
};

}  // namespace game
