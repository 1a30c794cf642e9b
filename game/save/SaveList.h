#pragma once

#include <cstdint>
#include <vector>

namespace game {

// A list that also keeps the capacity and change counter the save files carry beside its
// elements. The capacity starts at 0, becomes 4 on the first add and doubles whenever an add
// finds the list full; every add, set and clear counts as one change.
template <class T>
class SaveList {
public:
    int32_t Count() const { return static_cast<int32_t>(_items.size()); }
    int32_t capacity() const { return _capacity; }
    int32_t version() const { return _version; }

    const T& operator[](int32_t index) const { return _items[index]; }
    void Set(int32_t index, const T& item) {
        _items[index] = item;
        ++_version;
    }
    void Add(const T& item) {
        if (Count() == _capacity) _capacity = _capacity == 0 ? 4 : _capacity * 2;
        _items.push_back(item);
        ++_version;
    }
    void Clear() {
        _items.clear();
        ++_version;
    }

    // Starts over as a list read back from a file; the reader fills the returned elements (at
    // most `capacity` of them). Keeps the storage of the elements it held.
    std::vector<T>& Restore(int32_t capacity, int32_t version) {
        _items.clear();
        _capacity = capacity;
        _version = version;
        return _items;
    }

    const std::vector<T>& items() const { return _items; }
    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }

    bool operator==(const SaveList&) const = default;

private:
    std::vector<T> _items;
    int32_t _capacity = 0;
    int32_t _version = 0;
};

}  // namespace game
