/*
 * Packs the keys and string values of one event into a fixed text buffer and describes each entry
 * with a slot. Add checks for room and copies text in through Store; the readers rebuild views
 * from the slots. Slots hold offsets, not pointers, so a copied record reads its own text.
 */
#include "game/integration/EventParams.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Core.h"

namespace game {

uint16_t EventParams::Store(std::string_view text, uint16_t& length) {
    std::size_t n = std::min(text.size(), kTextBytes - _used);
    // Never split a UTF-8 sequence: back off to the start of the one that did not fit.
    if (n < text.size())
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
            --n;
    if (n < text.size())
        engine::Log::Error("[ANALYTICS] -> event parameters past their size: text cut off");
    const auto at = _used;
    std::memcpy(_text.data() + at, text.data(), n);
    _used = static_cast<uint16_t>(_used + n);
    length = static_cast<uint16_t>(n);
    return at;
}

bool EventParams::Add(std::string_view key, AnalyticsValue value) {
    // The first value of a key wins, and a duplicate is refused without a log line.
    if (Contains(key)) return false;
    // A key has to fit whole, so only values are ever cut: with 1020 bytes used, a 5-byte key is
    // dropped, while a 4-byte one is kept with its string value cut to nothing.
    if (_count == kMaxEntries || key.size() > kTextBytes - _used) {
        engine::Log::Error("[ANALYTICS] -> event parameters past their size: dropped " +
                           std::string(key));
        return false;
    }
    Slot s;
    s.keyAt = Store(key, s.keyLength);
    std::visit(
        [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) {
                s.kind = Kind::Null;
            } else if constexpr (std::is_same_v<V, std::string_view>) {
                s.kind = Kind::Text;
                s.textAt = Store(v, s.textLength);
            } else if constexpr (std::is_same_v<V, int32_t>) {
                s.kind = Kind::Int;
                s.integer = v;
            } else if constexpr (std::is_same_v<V, bool>) {
                s.kind = Kind::Bool;
                s.flag = v;
            } else {
                s.kind = Kind::Double;
                s.number = v;
            }
        },
        value);
    _slots[_count++] = s;
    return true;
}

// No range check: the index has to be below size(). A string in the result points into this record
// and must not outlive it.
EventParams::Entry EventParams::operator[](std::size_t i) const {
    const Slot& s = _slots[i];
    Entry e{View(s.keyAt, s.keyLength), std::monostate{}};
    switch (s.kind) {
        case Kind::Null:
            break;
        case Kind::Text:
            e.value = View(s.textAt, s.textLength);
            break;
        case Kind::Int:
            e.value = s.integer;
            break;
        case Kind::Bool:
            e.value = s.flag;
            break;
        case Kind::Double:
            e.value = s.number;
            break;
    }
    return e;
}

// An absent key gives nullopt, while a key added with null gives a value holding monostate, so
// Contains is true for it.
std::optional<AnalyticsValue> EventParams::Find(std::string_view key) const {
    for (std::size_t i = 0; i < _count; ++i)
        if (View(_slots[i].keyAt, _slots[i].keyLength) == key) return (*this)[i].value;
    return std::nullopt;
}

// Order counts, and so does the type: an int32_t 1 differs from a double 1.0.
bool EventParams::operator==(const EventParams& other) const {
    if (_count != other._count) return false;
    for (std::size_t i = 0; i < _count; ++i) {
        const Entry a = (*this)[i], b = other[i];
        if (a.key != b.key || a.value != b.value) return false;
    }
    return true;
}

}  // namespace game
