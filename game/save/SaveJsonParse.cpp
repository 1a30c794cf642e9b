/*
 * Fills one of four save records from JSON text, the record type being chosen by the caller's
 * class name. The text first becomes a SaveJsonValue tree; a fresh record then takes its
 * fallbacks, and the members of "fields" overwrite what they name, with the C++ type of each
 * member picking the Read overload. The optional "collections" object adds the counters that plain
 * arrays and objects cannot express, such as capacity and version. Failures travel up as false,
 * with the reason in a string shared by all steps, and can leave the record partly filled.
 */
#include <charconv>
#include <cmath>
#include <limits>

#include "game/save/SaveFieldTable.h"
#include "game/save/SaveFile.h"
#include "game/save/SaveJson.h"
#include "game/save/SaveJsonValue.h"

namespace game {

namespace {

using Json = SaveJsonValue;
using Kind = SaveJsonValue::Kind;

// Builds a record from the "fields" of its JSON, walking the record's field table; the values
// are read by the C++ type that holds them, which the field's wire type fixes.
class JsonRecordReader {
public:
    JsonRecordReader(const Json* collections, std::string& error)
        : _collections(collections), _error(error) {}

    // Keeps the first message, so the most specific reason survives while callers unwind. It
    // relies on the string being empty at the start, and returns false so that a caller can fail
    // in one expression.
    bool Fail(const std::string& what) {
        if (_error.empty()) _error = what;
        return false;
    }

    // Every field a JSON object names, into the record; the others keep their fallbacks.
    template <class R>
    bool Fields(const Json& fields, R& record, const std::string& where) {
        if (fields.kind != Kind::Object) {
            // `where` is empty for the record's fields, "cubes[2]." for a cube's.
            std::string what = where.empty() ? "\"fields\"" : where.substr(0, where.size() - 1);
            return Fail(what + " must be an object");
        }
        for (size_t k = 0; k < fields.names.size(); ++k) {
            const std::string& name = fields.names[k];
            bool found = false, ok = true;
            // The lambda cannot stop the walk over the table, so `found` turns the visits after a
            // match into no-ops. Both flags are needed: a name that matches nothing and a value
            // that fails to read end differently below.
            ForEachSaveField<R>([&](const auto& field) {
                if (found || field.name != name) return;
                found = true;
                ok = Read(fields.items[k], record.*field.member, where + name);
            });
            if (!found) return Fail("unknown field " + where + name);
            if (!ok) return false;
        }
        return true;
    }

    template <class R>
    static void SetFallbacks(R& record) {
        // Fields of the other wire forms, the collections, are left as construction made them, so
        // this belongs on a newly built record or cube, before Fields runs.
        ForEachSaveField<R>([&](const auto& field) {
            if constexpr (IsInlineWire(std::decay_t<decltype(field)>::WIRE)) {
                record.*field.member = field.fallback;
            }
        });
    }

    // State counts each entry it finds, and the parser refuses duplicate names, so equal counts
    // mean that each entry was used. With two names given and one looked up, 2 != 1 fails. An
    // entry for an optional field that is null or left out of "fields" also stays unused and
    // fails. Call it after Fields.
    bool AllStatesUsed() {
        size_t given = _collections ? _collections->names.size() : 0;
        if (given != _statesUsed) {
            return Fail("\"collections\" names a field that holds no collection");
        }
        return true;
    }

private:
    bool Read(const Json& v, int32_t& out, const std::string& what) {
        if (v.kind != Kind::Number) return Fail(what + ": expected an integer");
        // Parsing in 64 bits lets the range test see values just outside 32 bits: "2147483648"
        // parses and is then refused. "1.5" and "1e3" stop before the end of the text, so `ptr !=
        // end` refuses them.
        int64_t n = 0;
        const char* end = v.text.data() + v.text.size();
        auto [ptr, ec] = std::from_chars(v.text.data(), end, n);
        if (ec != std::errc() || ptr != end || n < std::numeric_limits<int32_t>::min() ||
            n > std::numeric_limits<int32_t>::max()) {
            return Fail(what + ": expected a 32-bit integer, not " + v.text);
        }
        out = static_cast<int32_t>(n);
        return true;
    }
    // Only finite numbers in a float's range: a record never carries NaN or an infinity from
    // its JSON, so neither reaches the game through a file it wrote.
    bool Read(const Json& v, float& out, const std::string& what) {
        if (v.kind == Kind::String) {
            return Fail(what + ": " + v.text.substr(0, 40) + " is not a finite number");
        }
        if (v.kind != Kind::Number) return Fail(what + ": expected a number");
        const char* end = v.text.data() + v.text.size();
        // Converts the digits directly to float, without rounding through a double first. "1e39"
        // exceeds the largest float, about 3.4e38, and gets the range message.
        auto [ptr, ec] = std::from_chars(v.text.data(), end, out);
        if (ec == std::errc::result_out_of_range) {
            return Fail(what + ": " + v.text.substr(0, 40) + " is out of a float's range");
        }
        // from_chars itself also accepts spellings of infinity and NaN, so the isfinite test holds
        // the rule here without leaning on the parser's number grammar.
        if (ec != std::errc() || ptr != end || !std::isfinite(out)) {
            return Fail(what + ": expected a number, not " + v.text.substr(0, 40));
        }
        return true;
    }
    bool Read(const Json& v, bool& out, const std::string& what) {
        if (v.kind != Kind::Boolean) return Fail(what + ": expected true or false");
        out = v.boolean;
        return true;
    }
    bool Read(const Json& v, std::string& out, const std::string& what) {
        if (v.kind != Kind::String) return Fail(what + ": expected a string");
        out = v.text;
        return true;
    }
    bool Read(const Json& v, const AbstractItemData*& out, const std::string& what) {
        // Items have no JSON form: null is the one value accepted, and the pointer ends up null
        // either way.
        out = nullptr;
        return v.kind == Kind::Null || Fail(what + " holds no items");
    }
    bool Read(const Json& v, std::optional<std::vector<bool>>& out, const std::string& what) {
        out.reset();
        // Null and [] stay distinct: null leaves the optional empty, while [] gives a present
        // vector without flags.
        if (v.kind == Kind::Null) return true;
        if (v.kind != Kind::Array) return Fail(what + ": expected an array");
        std::vector<bool> flags;
        for (const Json& item : v.items) {
            // Elements of vector<bool> are proxies that cannot bind to bool&, so each flag is read
            // into a local first. `out` is filled after the last flag has been read.
            bool flag = false;
            if (!Read(item, flag, what)) return false;
            flags.push_back(flag);
        }
        out = std::move(flags);
        return true;
    }
    bool Read(const Json& v, SaveList<CubeData>& out, const std::string& what);
    template <class K, class V>
    bool Read(const Json& v, SaveDictionary<K, V>& out, const std::string& what);
    bool Read(const Json& v, std::optional<StringHashSet>& out, const std::string& what);
    template <class K, class V>
    bool Read(const Json& v, std::optional<SaveDictionary<K, V>>& out, const std::string& what) {
        out.reset();
        if (v.kind == Kind::Null) return true;
        // Anything but null makes the dictionary present before it is read, and the plain overload
        // then does the work on it in place.
        return Read(v, out.emplace(), what);
    }

    bool Key(const std::string& text, Page& out, const std::string& what) {
        if (text == "Background") {
            out = Page::Background;
        } else if (text == "Board") {
            out = Page::Board;
        } else if (text == "Set") {
            out = Page::Set;
        } else {
            // Pages without a name here are written as their number, so "7" becomes the Page with
            // value 7. Text that is neither a known name nor a whole 32-bit number is refused.
            int32_t n = 0;
            auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
            if (ec != std::errc() || ptr != text.data() + text.size()) {
                return Fail(what + ": bad page " + text);
            }
            out = static_cast<Page>(n);
        }
        return true;
    }
    bool Key(const std::string& text, int32_t& out, const std::string& what) {
        // Wraps the key as a Number node to share the integer overload's checks, so a key such as
        // "12x" or one beyond 32 bits fails like a field value would.
        Json number;
        number.kind = Kind::Number;
        number.text = text;
        return Read(number, out, what + " key");
    }
    // Takes the same parameters as the other overloads so that the dictionary template can call
    // Key for each key type.
    bool Key(const std::string& text, std::string& out, const std::string&) {
        out = text;
        return true;
    }

    // The stored state named for a collection field, read as two counters.
    bool State(std::string_view field, std::string_view a, int32_t& av, std::string_view b,
               int32_t& bv, bool& present) {
        // A missing entry is no error: the call returns true with `present` false, and the caller
        // falls back to counters that grow from scratch.
        present = false;
        const Json* entry = _collections ? _collections->Find(field) : nullptr;
        if (!entry) return true;
        ++_statesUsed;
        if (entry->kind != Kind::Object) {
            return Fail("collections." + std::string(field) + " must be an object");
        }
        const Json* x = entry->Find(a);
        const Json* y = entry->Find(b);
        // Member names are unique after parsing, so finding both counters in an object of exactly
        // two members proves there is no third.
        if (!x || !y || entry->names.size() != 2) {
            return Fail("collections." + std::string(field) + " needs exactly \"" + std::string(a) +
                        "\" and \"" + std::string(b) + "\"");
        }
        present = true;
        return Read(*x, av, std::string(a)) && Read(*y, bv, std::string(b));
    }

    const Json* _collections;
    std::string& _error;
    size_t _statesUsed = 0;
};

bool JsonRecordReader::Read(const Json& v, SaveList<CubeData>& out, const std::string& what) {
    if (v.kind != Kind::Array) return Fail(what + ": expected an array");
    std::vector<CubeData> list(v.items.size());
    for (size_t k = 0; k < v.items.size(); ++k) {
        SetFallbacks(list[k]);
        // The path passed down, such as "cubes[2].", is put in front of the cube's field names in
        // error messages.
        if (!Fields(v.items[k], list[k], what + "[" + std::to_string(k) + "].")) return false;
    }
    int32_t capacity = 0, version = 0;
    bool hasState = false;
    if (!State(what, "capacity", capacity, "version", version, hasState)) return false;
    out = {};
    // Without stored counters the cubes are added one by one, which counts as the game's own adds
    // do: five cubes take the capacity from 0 to 4 to 8 and leave version 5.
    if (!hasState) {
        for (const CubeData& c : list)
            out.Add(c);
        return true;
    }
    // Also refuses a negative capacity, since a size is at least 0. The unsigned comparison that
    // follows therefore never sees a wrapped negative number.
    if (capacity < static_cast<int64_t>(list.size())) {
        return Fail(what + ": capacity below the number of cubes");
    }
    // A file's reader takes no array longer than the bytes left in it.
    if (static_cast<uint64_t>(capacity) > MAX_SAVE_FILE_BYTES) {
        return Fail(what + ": capacity " + std::to_string(capacity) +
                    " is more than a save file can hold (at most " +
                    std::to_string(MAX_SAVE_FILE_BYTES) + ")");
    }
    out.Restore(capacity, version) = std::move(list);
    return true;
}

template <class K, class V>
bool JsonRecordReader::Read(const Json& v, SaveDictionary<K, V>& out, const std::string& what) {
    if (v.kind != Kind::Object) return Fail(what + ": expected an object");
    int32_t version = 0, hashSize = 0;
    bool hasState = false;
    // The counters are fetched before the entries because the table must be set to its hash size
    // before anything is added.
    if (!State(what, "version", version, "hashSize", hashSize, hasState)) return false;
    out = {};
    if (hasState) {
        if (hashSize < 0) return Fail(what + ": negative hashSize");
        out.Reset(hashSize);
    }
    for (size_t n = 0; n < v.names.size(); ++n) {
        K key{};
        V value{};
        if (!Key(v.names[n], key, what) || !Read(v.items[n], value, what)) return false;
        // Unique JSON names can still give equal keys: "1" and "01" both parse to the integer 1.
        if (!out.Add(key, value)) return Fail(what + ": key " + v.names[n] + " twice");
    }
    if (hasState) {
        // Set after the adds so that the stored version is the one that remains. The hash size is
        // then compared again: if adding the entries changed it, the given size could not hold
        // them.
        out.SetVersion(version);
        if (out.hashSize() != hashSize) {
            return Fail(what + ": cannot hold " + std::to_string(out.Count()) +
                        " entries with hashSize " + std::to_string(hashSize));
        }
    }
    return true;
}

bool JsonRecordReader::Read(const Json& v, std::optional<StringHashSet>& out,
                            const std::string& what) {
    out.reset();
    if (v.kind == Kind::Null) return true;
    if (v.kind != Kind::Array) return Fail(what + ": expected an array");
    int32_t version = 0, capacity = 0;
    bool hasState = false;
    if (!State(what, "version", version, "capacity", capacity, hasState)) return false;
    StringHashSet& set = out.emplace();
    if (hasState) {
        if (capacity < 0) return Fail(what + ": negative capacity");
        set.Reset(capacity);
    }
    for (const Json& item : v.items) {
        std::string text;
        if (!Read(item, text, what)) return false;
        // Unlike object members, array elements are not checked for repeats by the parser, so a
        // repeated text is caught here.
        if (!set.Add(text)) return Fail(what + ": " + text + " twice");
    }
    if (hasState) {
        set.SetVersion(version);
        if (set.capacity() != capacity) {
            return Fail(what + ": cannot hold " + std::to_string(set.Count()) +
                        " items with capacity " + std::to_string(capacity));
        }
    }
    return true;
}

template <class T>
bool ReadAs(const Json& root, SaveRecord& record, std::string& error) {
    const Json* fields = root.Find("fields");
    const Json* collections = root.Find("collections");
    if (collections && collections->kind != Kind::Object) {
        error = "\"collections\" must be an object";
        return false;
    }
    // Checked before the record is replaced, so a misspelled top-level name leaves the caller's
    // record as it was.
    for (const std::string& name : root.names) {
        if (name != "class" && name != "fields" && name != "collections") {
            error = "unknown top-level member " + name;
            return false;
        }
    }
    // Discards whatever the record held, so nothing of an earlier load mixes with the JSON's
    // values.
    T& data = record.emplace<T>();
    JsonRecordReader::SetFallbacks(data);
    JsonRecordReader reader(collections, error);
    // "fields" may be missing, which gives a record of fallbacks. The count of states is still
    // checked, so any entry in "collections" then fails.
    if (fields && !reader.Fields(*fields, data, "")) return false;
    return reader.AllStatesUsed();
}

}  // namespace

bool ParseSaveRecordJson(std::string_view className, std::string_view json, SaveRecord& record,
                         std::string& error) {
    // Must come first: the record reader keeps an existing message, so an old one would hide the
    // new reason.
    error.clear();
    Json root;
    if (!Json::Parse(json, root, error)) return false;
    if (root.kind != Kind::Object) {
        error = "the JSON is not an object";
        return false;
    }
    // "class" is optional, but when given it must agree with the caller's class name, which alone
    // decides the type read.
    if (const Json* cls = root.Find("class")) {
        if (cls->kind != Kind::String || cls->text != className) {
            error = "the JSON describes another class than " + std::string(className);
            return false;
        }
    }
    if (className == SaveRecordClassName<GameData>()) return ReadAs<GameData>(root, record, error);
    if (className == SaveRecordClassName<LevelData>()) {
        return ReadAs<LevelData>(root, record, error);
    }
    if (className == SaveRecordClassName<AnalyticsData>()) {
        return ReadAs<AnalyticsData>(root, record, error);
    }
    if (className == SaveRecordClassName<ShopData>()) return ReadAs<ShopData>(root, record, error);
    error = "unknown record class " + std::string(className) +
            " (GameData, LevelData, AnalyticsData or Shop.ShopData)";
    return false;
}

}  // namespace game
