#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace game {

// A set of texts that keeps what the save files carry beside its elements: the change counter
// (one per insert or removal), the bucket count, and the files' enumeration order: insertion
// order, freed places reused last-freed first, and an emptied set starting from its first place.
class StringHashSet {
public:
    int32_t Count() const { return _count; }
    int32_t version() const { return _version; }
    int32_t capacity() const { return _capacity; }

    bool Contains(const std::string& item) const { return _index.count(item) != 0; }
    // False, with nothing changed, when the item is present.
    bool Add(const std::string& item);
    bool Remove(const std::string& item);

    // The elements in enumeration order.
    std::vector<std::string> Elements() const;
    template <class F>
    void ForEach(F&& f) const {
        for (int32_t i = 0; i < _lastIndex; ++i) {
            if (_slots[i].used) f(_slots[i].item);
        }
    }

    // Starts over as a set read back from a file with that bucket count; the elements follow
    // through Add, and SetVersion restores the counter last.
    void Reset(int32_t capacity);
    void SetVersion(int32_t version) { _version = version; }

    bool operator==(const StringHashSet& other) const;

private:
    struct Slot {
        std::string item;
        bool used = false;
        int32_t next = -1;
    };

    std::vector<Slot> _slots;  // the first _lastIndex are in use or free
    std::unordered_map<std::string, int32_t> _index;
    int32_t _lastIndex = 0;
    int32_t _count = 0;
    int32_t _freeList = -1;
    int32_t _version = 0;
    int32_t _capacity = 0;
};

}  // namespace game
