/*
 * Keeps the entries in a vector and maps each key to its position there, so both must change
 * together.
 */
#include "game/localisation/LocaleTable.h"

namespace game {

void LocaleTable::Set(LocaleData entry) {
    auto it = _index.find(entry.LocaleId());
    if (it != _index.end()) {
        _entries[it->second] = std::move(entry);
        return;
    }
    // The size before the push is the new entry's position.
    _index.emplace(entry.LocaleId(), _entries.size());
    _entries.push_back(std::move(entry));
}

const LocaleData* LocaleTable::Find(std::string_view localeId) const {
    auto it = _index.find(localeId);
    return it == _index.end() ? nullptr : &_entries[it->second];
}

void LocaleTable::Clear() {
    _entries.clear();
    _index.clear();
}

}  // namespace game
