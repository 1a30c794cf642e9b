#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

namespace game {

// One parameter value of an analytics event: nothing (null), a string, a 32-bit integer, a
// boolean or a double (revenues). A string value read back views the parameters' own text.
using AnalyticsValue = std::variant<std::monostate, std::string_view, int32_t, bool, double>;

// The parameters of one event, in the order they were added (back ends keep that order). A
// fixed-size record: keys and strings are copied into its own text, so an event on the way to
// a back end costs no heap allocation. Past kMaxEntries keys or kTextBytes of text a key is
// dropped and a string value cut short (and logged): events carry a handful of short names.
class EventParams {
public:
    static constexpr std::size_t kMaxEntries = 16;
    static constexpr std::size_t kTextBytes = 1024;

    struct Entry {
        std::string_view key;
        AnalyticsValue value;
    };

    // Adds a key the map does not hold yet; false (and nothing added) for a duplicate or a
    // full record.
    bool Add(std::string_view key, AnalyticsValue value);
    // A string literal stays a string, never a boolean.
    bool Add(std::string_view key, const char* value) { return Add(key, std::string_view(value)); }
    bool Contains(std::string_view key) const { return Find(key).has_value(); }
    std::optional<AnalyticsValue> Find(std::string_view key) const;
    Entry operator[](std::size_t i) const;
    bool empty() const { return _count == 0; }
    std::size_t size() const { return _count; }

    bool operator==(const EventParams& other) const;

private:
    enum class Kind : uint8_t { Null, Text, Int, Bool, Double };
    struct Slot {
        uint16_t keyAt = 0, keyLength = 0, textAt = 0, textLength = 0;
        Kind kind = Kind::Null;
        bool flag = false;
        int32_t integer = 0;
        double number = 0;
    };
    std::string_view View(uint16_t at, uint16_t length) const {
        return {_text.data() + at, length};
    }
    // Copies text in; the part that fits when the record is nearly full.
    uint16_t Store(std::string_view text, uint16_t& length);

    std::array<Slot, kMaxEntries> _slots{};
    std::array<char, kTextBytes> _text{};
    uint16_t _count = 0;
    uint16_t _used = 0;
};

}  // namespace game
