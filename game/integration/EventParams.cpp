#include "game/integration/EventParams.h"

#include <algorithm>

namespace game {

bool EventParams::Add(std::string key, AnalyticsValue value) {
    if (Contains(key)) return false;
    _entries.emplace_back(std::move(key), std::move(value));
    return true;
}

bool EventParams::Contains(const std::string& key) const {
    return Find(key) != nullptr;
}

const AnalyticsValue* EventParams::Find(const std::string& key) const {
    auto it = std::find_if(_entries.begin(), _entries.end(),
                           [&](const Entry& e) { return e.first == key; });
    return it == _entries.end() ? nullptr : &it->second;
}

}  // namespace game
