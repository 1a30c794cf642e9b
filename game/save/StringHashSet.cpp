/*
 * Keeps the texts in numbered places while a map from text to place answers lookups, so
 * enumeration order follows the places and never the map. Add and Remove update both together, and
 * vacated places form a list linked through their `next` fields.
 */
#include "game/save/StringHashSet.h"

#include "game/save/HashPrimes.h"

namespace game {

bool StringHashSet::Add(const std::string& item) {
    if (Contains(item)) return false;
    if (_capacity == 0) _capacity = HashPrimeAtLeast(0);
    int32_t slot;
    if (_freeList >= 0) {
        slot = _freeList;
        _freeList = _slots[slot].next;
    } else {
        // No place is free here, so `_lastIndex` equals `_count` and the growth is sized from a
        // full set.
        if (_lastIndex == _capacity) _capacity = HashExpandedSize(_count);
        slot = _lastIndex++;
        if (static_cast<int32_t>(_slots.size()) < _lastIndex) _slots.resize(_lastIndex);
    }
    _slots[slot] = Slot{item, true, -1};
    _index.emplace(item, slot);
    ++_count;
    ++_version;
    return true;
}

bool StringHashSet::Remove(const std::string& item) {
    auto it = _index.find(item);
    if (it == _index.end()) return false;
    int32_t slot = it->second;
    _index.erase(it);
    --_count;
    ++_version;
    if (_count == 0) {
        // An emptied set starts filling from its first place again.
        _slots.clear();
        _lastIndex = 0;
        _freeList = -1;
    } else {
        // Removing places 1 and then 3 links 3 to 1 to -1, so the next Add takes place 3.
        _slots[slot] = Slot{std::string(), false, _freeList};
        _freeList = slot;
    }
    return true;
}

std::vector<std::string> StringHashSet::Elements() const {
    std::vector<std::string> out;
    out.reserve(_count);
    ForEach([&](const std::string& item) { out.push_back(item); });
    return out;
}

void StringHashSet::Reset(int32_t capacity) {
    _slots.clear();
    _index.clear();
    _lastIndex = 0;
    _count = 0;
    _freeList = -1;
    _version = 0;
    _capacity = capacity > 0 ? capacity : 0;
}

// Order counts: equal texts in different places make unequal sets.
bool StringHashSet::operator==(const StringHashSet& other) const {
    return _version == other._version && _capacity == other._capacity &&
           Elements() == other.Elements();
}

}  // namespace game
