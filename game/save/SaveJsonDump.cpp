/*
 * Turns a save record into its JSON text in two walks over the record's field table. The first
 * writes each member's name and value straight into the output, choosing the writer by the
 * member's C++ type through overloads of Value. The second gathers the counters of the collections
 * through overloads of State into a string kept apart. Finish then closes "fields", appends that
 * string as "collections" and gives the text away.
 */
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Core.h"
#include "game/save/SaveCodec.h"
#include "game/save/SaveFieldTable.h"
#include "game/save/SaveJson.h"

namespace game {

// Tries 7 significant digits first and keeps them if they parse back to the same bits; 9 digits
// are enough for any finite float. 0.1f stays "0.1", but 16777216 first prints as 1.677722E+07,
// which reads back as 16777220, so it is printed again as "16777216".
std::string FormatSaveFloat(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char text[32];
    std::snprintf(text, sizeof text, "%.7G", static_cast<double>(value));
    if (std::bit_cast<uint32_t>(std::strtof(text, nullptr)) != std::bit_cast<uint32_t>(value)) {
        std::snprintf(text, sizeof text, "%.9G", static_cast<double>(value));
    }
    return text;
}

namespace {

class JsonOut {
public:
    std::string text;

    void Raw(std::string_view s) { text += s; }
    void Quoted(std::string_view s) {
        text += '"';
        for (size_t i = 0; i < s.size(); ++i) {
            // Unsigned, so that bytes from 0x80 up do not turn negative where char is signed and
            // pass the test for control characters.
            auto c = static_cast<unsigned char>(s[i]);
            if (c == '"' || c == '\\') {
                text += '\\';
                text += static_cast<char>(c);
            } else if (c < 0x20) {
                char esc[8];
                std::snprintf(esc, sizeof esc, "\\u%04x", c);
                text += esc;
            } else if (c < 0x80) {
                text += static_cast<char>(c);
            } else {
                // A length of 0 consumes one byte, so each bad byte gets its own replacement. A
                // valid sequence is copied whole: with 3 bytes at i = 4, i moves to 6 and the
                // loop's ++i goes on at 7.
                size_t n = engine::Utf8::SequenceLength(s, i);
                if (n == 0) {
                    text += "\\ufffd";  // not UTF-8: shown as the replacement character
                } else {
                    text.append(s.substr(i, n));
                    i += n - 1;
                }
            }
        }
        text += '"';
    }
    void Int(int64_t v) { text += std::to_string(v); }
    void Bool(bool v) { text += v ? "true" : "false"; }
    void Float(float v) {
        std::string f = FormatSaveFloat(v);
        // JSON has no numbers for NaN or the infinities, so their names go out as strings.
        if (std::isfinite(v)) {
            text += f;
        } else {
            Quoted(f);
        }
    }
    void Key(std::string_view k) {
        Quoted(k);
        text += ": ";
    }
};

std::string PageName(Page page) {
    switch (page) {
        case Page::Background:
            return "Background";
        case Page::Board:
            return "Board";
        case Page::Set:
            return "Set";
    }
    // A page value outside the enumerators is still shown, as its number: 7 gives "7".
    return std::to_string(static_cast<int32_t>(page));
}

// Writes "fields" and "collections" of one record; each field is one line.
class RecordDump {
public:
    explicit RecordDump(std::string_view className) {
        _o.Raw("{\n  \"class\": ");
        _o.Quoted(className);
        _o.Raw(",\n  \"fields\": {");
    }

    // Writes the separator and the key, then returns the output so that the caller can write the
    // value next. Exactly one value must follow, or the JSON breaks.
    JsonOut& Field(std::string_view name) {
        _o.Raw(_fields++ ? ",\n    " : "\n    ");
        _o.Key(name);
        return _o;
    }
    // Adds one entry such as "cubes": {"capacity": 8, "version": 3}. The names are copied without
    // escaping, so they must hold no quotes, backslashes or control characters.
    void Collection(std::string_view field, std::string_view a, int32_t av, std::string_view b,
                    int32_t bv) {
        std::string& c = _collections;
        c += c.empty() ? "\n    " : ",\n    ";
        for (std::string_view part : {std::string_view("\""), field, std::string_view("\": {\""), a,
                                      std::string_view("\": ")}) {
            c.append(part);
        }
        c.append(std::to_string(av));
        for (std::string_view part : {std::string_view(", \""), b, std::string_view("\": ")}) {
            c.append(part);
        }
        c.append(std::to_string(bv));
        c.append("}");
    }
    // Must be the last call, and made once, since it moves the text out. With no entries,
    // "collections" is written as {}.
    std::string Finish() {
        _o.Raw("\n  },\n  \"collections\": {");
        if (!_collections.empty()) {
            _o.Raw(_collections);
            _o.Raw("\n  ");
        }
        _o.Raw("}\n}\n");
        return std::move(_o.text);
    }

private:
    JsonOut _o;
    int _fields = 0;
    std::string _collections;
};

// Values by the C++ type that holds them, which the field's wire type fixes.
void Value(JsonOut& o, int32_t v) {
    o.Int(v);
}
void Value(JsonOut& o, bool v) {
    o.Bool(v);
}
void Value(JsonOut& o, float v) {
    o.Float(v);
}
void Value(JsonOut& o, const std::string& v) {
    o.Quoted(v);
}
// Without this overload the pointer would convert to bool and print as true or false.
void Value(JsonOut& o, const AbstractItemData*) {
    o.Raw("null");  // shop items are never stored
}
void Key(JsonOut& o, Page page) {
    o.Key(PageName(page));
}
// JSON keys must be strings, so the number 5 becomes the key "5".
void Key(JsonOut& o, int32_t key) {
    o.Key(std::to_string(key));
}
void Key(JsonOut& o, const std::string& key) {
    o.Key(key);
}

void Value(JsonOut& o, const std::vector<bool>& flags) {
    o.Raw("[");
    for (size_t i = 0; i < flags.size(); ++i) {
        if (i) o.Raw(", ");
        o.Bool(flags[i]);
    }
    o.Raw("]");
}

// A cube on one line: {"number": 2, "x": 0.5, ...}.
void Value(JsonOut& o, const CubeData& cube) {
    o.Raw("{");
    bool first = true;
    ForEachSaveField<CubeData>([&](const auto& field) {
        if (!first) o.Raw(", ");
        first = false;
        o.Key(field.name);
        Value(o, cube.*field.member);
    });
    o.Raw("}");
}

void Value(JsonOut& o, const SaveList<CubeData>& list) {
    // Keeps an empty list on one line, without the line breaks put around cubes.
    if (list.Count() == 0) return o.Raw("[]");
    o.Raw("[");
    for (int32_t i = 0; i < list.Count(); ++i) {
        o.Raw(i ? ",\n      " : "\n      ");
        Value(o, list[i]);
    }
    o.Raw("\n    ]");
}

template <class K, class V>
void Value(JsonOut& o, const SaveDictionary<K, V>& d) {
    o.Raw("{");
    bool first = true;
    for (const auto& entry : d) {
        if (!first) o.Raw(", ");
        first = false;
        Key(o, entry.key);
        Value(o, entry.value);
    }
    o.Raw("}");
}

void Value(JsonOut& o, const StringHashSet& set) {
    o.Raw("[");
    bool first = true;
    set.ForEach([&](const std::string& item) {
        if (!first) o.Raw(", ");
        first = false;
        o.Quoted(item);
    });
    o.Raw("]");
}

template <class T>
void Value(JsonOut& o, const std::optional<T>& value) {
    // Absent prints as null, which stays distinct from a collection that is present but empty,
    // shown as [] or {}.
    if (!value) return o.Raw("null");
    Value(o, *value);
}

// The state each collection carries beside its content.
template <class T>
void State(RecordDump&, std::string_view, const T&) {}
// Chosen over the empty State template above, which takes the members that have no counters: the
// inline fields and the flag array.
void State(RecordDump& r, std::string_view name, const SaveList<CubeData>& list) {
    r.Collection(name, "capacity", list.capacity(), "version", list.version());
}
template <class K, class V>
void State(RecordDump& r, std::string_view name, const SaveDictionary<K, V>& d) {
    r.Collection(name, "version", d.version(), "hashSize", d.hashSize());
}
void State(RecordDump& r, std::string_view name, const StringHashSet& set) {
    r.Collection(name, "version", set.version(), "capacity", set.capacity());
}
template <class T>
void State(RecordDump& r, std::string_view name, const std::optional<T>& value) {
    // An absent collection gets no entry in "collections", matching its null in "fields".
    if (value) State(r, name, *value);
}

template <class R>
std::string Dump(const R& record) {
    RecordDump r(SaveTable<R>::CLASS_NAME);
    // Field runs before Value because it supplies Value's first argument, so the key is written
    // ahead of the value.
    ForEachSaveField<R>(
        [&](const auto& field) { Value(r.Field(field.name), record.*field.member); });
    ForEachSaveField<R>([&](const auto& field) { State(r, field.name, record.*field.member); });
    return r.Finish();
}

}  // namespace

// The lambda is compiled for each record type, and the visit runs the one for the type held, which
// also fixes the class name.
std::string DumpSaveRecordJson(const SaveRecord& record) {
    return std::visit([](const auto& r) { return Dump(r); }, record);
}

}  // namespace game
