#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace game {

// One parameter value of an analytics event: nothing (null), a string, a 32-bit integer, a
// boolean or a double (revenues).
using AnalyticsValue = std::variant<std::monostate, std::string, int32_t, bool, double>;

// The parameters of one event, in the order they were added (back ends keep that order).
class EventParams {
public:
    using Entry = std::pair<std::string, AnalyticsValue>;

    // Adds a key the map does not hold yet; false (and nothing added) for a duplicate.
    bool Add(std::string key, AnalyticsValue value);
    bool Contains(const std::string& key) const;
    const AnalyticsValue* Find(const std::string& key) const;
    const std::vector<Entry>& entries() const { return _entries; }
    bool empty() const { return _entries.empty(); }
    std::size_t size() const { return _entries.size(); }

    bool operator==(const EventParams&) const = default;

private:
    std::vector<Entry> _entries;
};

}  // namespace game
