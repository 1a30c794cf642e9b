#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/localisation/LocaleData.h"

namespace game {

// Key -> text entries that remember the order in which keys first arrived. Setting a key
// that exists replaces its text in place.
class LocaleTable {
public:
    void Set(LocaleData entry);
    // The entry of the key, or null. Keys are compared exactly.
    const LocaleData* Find(std::string_view localeId) const;
    bool Contains(std::string_view localeId) const { return Find(localeId) != nullptr; }

    const std::vector<LocaleData>& Entries() const { return _entries; }
    std::size_t Size() const { return _entries.size(); }
    void Clear();

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    std::vector<LocaleData> _entries;
    std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> _index;
};

}  // namespace game
