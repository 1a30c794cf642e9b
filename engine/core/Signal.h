#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

using ListenerId = uint32_t;

// A multicast callback list. Raising calls the listeners synchronously in the order they were
// added. Listeners added during a raise wait for the next one; listeners removed during a raise
// are not called from then on. A listener added with an owner object is dropped once the owner
// is destroyed, so it can never call into a dead component.
template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    ListenerId AddListener(Listener fn) { return Add(std::move(fn), ObjectId{}, false); }
    ListenerId AddListener(const Object* owner, Listener fn) {
        return Add(std::move(fn), owner ? owner->Id() : ObjectId{}, owner != nullptr);
    }
    // Calls the listener `id` once more on every raise from the next one on, as if it had been
    // added again, without a new entry; false when there is no such listener (any more).
    bool AddAgain(ListenerId id) {
        for (auto& e : _added)
            if (e.id == id) return ++e.times, true;
        for (auto& e : _entries) {
            if (e.id != id || e.removed) continue;
            // While raising, the extra call waits for the next raise, as an added listener does.
            ++(_depth > 0 ? e.timesLater : e.times);
            _later |= _depth > 0;
            return true;
        }
        return false;
    }
    // Room for n listeners, so that adding them later (a window waking in play) takes nothing
    // from the heap.
    void Reserve(std::size_t n) { _entries.reserve(n); }
    void RemoveListener(ListenerId id) {
        for (auto& e : _entries)
            if (e.id == id) e.removed = true;
        std::erase_if(_added, [id](const Entry& e) { return e.id == id; });
        _dirty = true;
        if (_depth == 0) Compact();
    }
    void RemoveAllListeners() {
        for (auto& e : _entries)
            e.removed = true;
        _added.clear();
        _dirty = true;
        if (_depth == 0) Compact();
    }
    int ListenerCount() const {
        int n = 0;
        for (const auto& e : _entries)
            if (!e.removed && (!e.owned || Object::IsAlive(e.owner))) n += e.times + e.timesLater;
        return n;
    }

    void Invoke(Args... args) {
        ++_depth;
        const std::size_t n = _entries.size();
        for (std::size_t i = 0; i < n; ++i) {
            for (int k = 0; k < _entries[i].times; ++k) {
                if (_entries[i].removed) break;
                if (_entries[i].owned && !Object::IsAlive(_entries[i].owner)) {
                    _entries[i].removed = _dirty = true;
                    break;
                }
                _entries[i].fn(args...);
            }
        }
        if (--_depth == 0) {
            if (_later) {
                for (auto& e : _entries)
                    e.times += std::exchange(e.timesLater, 0);
                _later = false;
            }
            if (!_added.empty()) {
                for (auto& e : _added)
                    _entries.push_back(std::move(e));
                _added.clear();
            }
            if (_dirty) Compact();
        }
    }

private:
    struct Entry {
        ListenerId id;
        Listener fn;
        ObjectId owner;
        bool owned;
        bool removed;
        int times = 1;       // calls per raise
        int timesLater = 0;  // added again during a raise: from the next raise on
    };

    ListenerId Add(Listener fn, ObjectId owner, bool owned) {
        ListenerId id = ++_nextId;
        // While raising, the list must not move under the listener that is running.
        (_depth > 0 ? _added : _entries).push_back({id, std::move(fn), owner, owned, false, 1, 0});
        return id;
    }
    void Compact() {
        std::erase_if(_entries, [](const Entry& e) { return e.removed; });
        _dirty = false;
    }

    std::vector<Entry> _entries;
    std::vector<Entry> _added;  // added during a raise
    ListenerId _nextId = 0;
    int _depth = 0;
    bool _dirty = false;
    bool _later = false;  // some entry has timesLater
};

}  // namespace engine
