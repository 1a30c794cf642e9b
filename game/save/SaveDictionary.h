#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "game/save/HashPrimes.h"

namespace game {

// A dictionary that keeps what the save files carry beside its entries: the change counter
// (one per insert, overwrite or removal), the bucket count (HashPrimes.h: grown to the prime for
// twice the count when an insert finds every place taken), and the files' enumeration order:
// insertion order, except that an insert after a removal takes the most recently freed place.
template <class K, class V>
class SaveDictionary {
public:
    struct Entry {
        K key;
        V value;
    };

    class Iterator {
    public:
        Iterator(const SaveDictionary* owner, size_t at) : _owner(owner), _at(at) { Skip(); }
        const Entry& operator*() const { return _owner->_slots[_at].entry; }
        const Entry* operator->() const { return &_owner->_slots[_at].entry; }
        Iterator& operator++() {
            ++_at;
            Skip();
            return *this;
        }
        bool operator==(const Iterator& other) const { return _at == other._at; }

    private:
        void Skip() {
            while (_at < _owner->_slots.size() && !_owner->_slots[_at].used)
                ++_at;
        }
        const SaveDictionary* _owner;
        size_t _at;
    };

    int32_t Count() const { return static_cast<int32_t>(_index.size()); }
    int32_t version() const { return _version; }
    int32_t hashSize() const { return _hashSize; }

    const V* Find(const K& key) const {
        auto it = _index.find(key);
        return it == _index.end() ? nullptr : &_slots[it->second].entry.value;
    }
    V* Find(const K& key) {
        auto it = _index.find(key);
        return it == _index.end() ? nullptr : &_slots[it->second].entry.value;
    }
    bool ContainsKey(const K& key) const { return _index.count(key) != 0; }

    // Inserts a new key; false, with nothing changed, when the key is present.
    bool Add(const K& key, const V& value) {
        if (ContainsKey(key)) return false;
        Insert(key, value);
        return true;
    }
    // Overwrites or inserts (an overwrite counts as a change even with the same value).
    void Set(const K& key, const V& value) {
        if (V* existing = Find(key)) {
            *existing = value;
            ++_version;
            return;
        }
        Insert(key, value);
    }
    bool Remove(const K& key) {
        auto it = _index.find(key);
        if (it == _index.end()) return false;
        int32_t slot = it->second;
        _index.erase(it);
        _slots[slot] = Slot{Entry{K{}, V{}}, false, _freeList};
        _freeList = slot;
        ++_freeCount;
        ++_version;
        return true;
    }

    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, _slots.size()); }

    // Starts over as a dictionary read back from a file with that bucket count; the entries
    // follow through Add, and SetVersion restores the counter last.
    void Reset(int32_t hashSize) {
        _slots.clear();
        _index.clear();
        _freeList = -1;
        _freeCount = 0;
        _version = 0;
        _hashSize = hashSize > 0 ? HashPrimeAtLeast(hashSize) : 0;
    }
    void SetVersion(int32_t version) { _version = version; }

    bool operator==(const SaveDictionary& other) const {
        if (_version != other._version || _hashSize != other._hashSize) return false;
        Iterator a = begin(), b = other.begin();
        for (; a != end() && b != other.end(); ++a, ++b) {
            if (!(a->key == b->key) || !(a->value == b->value)) return false;
        }
        return a == end() && b == other.end();
    }

private:
    struct Slot {
        Entry entry;
        bool used = false;
        int32_t next = -1;  // next free slot while unused
    };

    void Insert(const K& key, const V& value) {
        if (_hashSize == 0) _hashSize = HashPrimeAtLeast(0);
        int32_t slot;
        if (_freeCount > 0) {
            slot = _freeList;
            _freeList = _slots[slot].next;
            --_freeCount;
            _slots[slot] = Slot{Entry{key, value}, true, -1};
        } else {
            if (static_cast<int32_t>(_slots.size()) == _hashSize) {
                _hashSize = HashExpandedSize(static_cast<int32_t>(_slots.size()));
            }
            slot = static_cast<int32_t>(_slots.size());
            _slots.push_back(Slot{Entry{key, value}, true, -1});
        }
        _index.emplace(key, slot);
        ++_version;
    }

    std::vector<Slot> _slots;
    std::unordered_map<K, int32_t> _index;
    int32_t _freeList = -1;
    int32_t _freeCount = 0;
    int32_t _version = 0;
    int32_t _hashSize = 0;
};

}  // namespace game
