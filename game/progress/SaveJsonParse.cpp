/*
 * Turns the JSON text of one save record back into a typed record, or refuses it with one error
 * message. The entry function at the end parses the text into a value tree, picks the record type
 * from the class name and hands the tree to ReadAs, which fills a fresh record through the Read
 * overload for that type. Each overload gives the shared reader a list of field names with
 * callbacks, and the reader calls the match for each JSON member. The optional "collections"
 * object carries counters such as version and capacity, taken up as each collection is read, so
 * the check for leftovers must come last.
 */
#include <bit>
#include <charconv>
#include <cstdlib>
#include <functional>
#include <limits>

#include "game/progress/SaveCodec.h"
#include "game/progress/SaveJson.h"
#include "game/progress/SaveJsonValue.h"

namespace game {

namespace {

using Json = SaveJsonValue;
using Kind = SaveJsonValue::Kind;

// Pairs a JSON member name with the callback that stores its value. The name is a view and the
// callbacks capture their targets by reference, so a handler must not outlive the record or the
// strings it was built from; here each one lives for a single Fields call.
struct FieldHandler {
    std::string_view name;
    std::function<bool(const Json&)> read;
};

// Holds what the reading of one record shares: the optional "collections" object, the caller's
// error string and the number of collection states taken so far. Both outside objects are borrowed
// and must outlive the reader. Use a new reader for each record, because the counter is not set
// back to zero.
class JsonRecordReader {
public:
    JsonRecordReader(const Json* collections, std::string& error)
        : _collections(collections), _error(error) {}

    // Keeps only the first message, so the more exact reason from deeper down survives when
    // callers fail as well. The constant false lets a caller report and give up in one expression,
    // as in ok || r.Fail(...).
    bool Fail(const std::string& what) {
        if (_error.empty()) _error = what;
        return false;
    }

    // Parses into 64 bits, so 2147483648 is read whole and then refused by the range test. The
    // comparison of ptr with end demands that the entire text is the number: 1.5 and 1e3 stop at
    // the point or the e and are refused. `out` changes only on success.
    bool Int(const Json& v, int32_t& out, std::string_view what) {
        if (v.kind != Kind::Number) return Fail(std::string(what) + ": expected an integer");
        int64_t n = 0;
        const char* end = v.text.data() + v.text.size();
        auto [ptr, ec] = std::from_chars(v.text.data(), end, n);
        if (ec != std::errc() || ptr != end || n < std::numeric_limits<int32_t>::min() ||
            n > std::numeric_limits<int32_t>::max()) {
            return Fail(std::string(what) + ": expected a 32-bit integer, not " + v.text);
        }
        out = static_cast<int32_t>(n);
        return true;
    }
    // Strings stand in for the three values that JSON numbers cannot express. The spelling must
    // match exactly, so "nan" is refused.
    bool Float(const Json& v, float& out, std::string_view what) {
        if (v.kind == Kind::String) {
            if (v.text == "NaN") {
                // Built from its bits, with the sign bit set, because numeric_limits does not
                // promise a sign or payload for its NaN.
                out = std::bit_cast<float>(0xFFC00000u);  // the reference platform's NaN
            } else if (v.text == "Infinity") {
                out = std::numeric_limits<float>::infinity();
            } else if (v.text == "-Infinity") {
                out = -std::numeric_limits<float>::infinity();
            } else {
                return Fail(std::string(what) + ": expected a number");
            }
            return true;
        }
        if (v.kind != Kind::Number) return Fail(std::string(what) + ": expected a number");
        out = std::strtof(v.text.c_str(), nullptr);
        return true;
    }
    // A named field read into `out` with the checks above.
    FieldHandler IntField(std::string_view name, int32_t& out) {
        return {name, [this, &out, name](const Json& j) { return Int(j, out, name); }};
    }
    FieldHandler FloatField(std::string_view name, float& out) {
        return {name, [this, &out, name](const Json& j) { return Float(j, out, name); }};
    }
    FieldHandler BoolField(std::string_view name, bool& out) {
        return {name, [this, &out, name](const Json& j) { return Bool(j, out, name); }};
    }
    bool Bool(const Json& v, bool& out, std::string_view what) {
        if (v.kind != Kind::Boolean) return Fail(std::string(what) + ": expected true or false");
        out = v.boolean;
        return true;
    }
    bool String(const Json& v, std::string& out, std::string_view what) {
        if (v.kind != Kind::String) return Fail(std::string(what) + ": expected a string");
        out = v.text;
        return true;
    }

    // Goes by the members present in the JSON, not by the handler list: their order is free, a
    // field left out keeps the value the record already had, and a name without a handler is an
    // error. It stops at the first failing callback, when earlier fields may already be filled.
    bool Fields(const Json& fields, std::initializer_list<FieldHandler> handlers) {
        if (fields.kind != Kind::Object) return Fail("\"fields\" must be an object");
        for (size_t k = 0; k < fields.names.size(); ++k) {
            const std::string& name = fields.names[k];
            const Json& value = fields.items[k];
            const FieldHandler* handler = nullptr;
            for (const FieldHandler& h : handlers) {
                if (h.name == name) handler = &h;
            }
            if (!handler) return Fail("unknown field " + name);
            if (!handler->read(value)) return false;
        }
        return true;
    }

    // The stored state named for a collection field, read as two counters.
    bool State(std::string_view field, std::string_view a, int32_t& av, std::string_view b,
               int32_t& bv, bool& present) {
        present = false;
        // A missing entry is no failure: the caller gets `present` false and untouched counters,
        // and lets the collection choose its own size and version.
        const Json* entry = _collections ? _collections->Find(field) : nullptr;
        if (!entry) return true;
        // Counted as soon as the entry is found, for AllStatesUsed to compare with the number of
        // entries given.
        ++_statesUsed;
        if (entry->kind != Kind::Object)
            return Fail("collections." + std::string(field) + " must be an object");
        const Json* x = entry->Find(a);
        const Json* y = entry->Find(b);
        // Finding both names and exactly two members together rules out extras: {"version": 3,
        // "hashSize": 7, "x": 1} has both names but three members, so it fails.
        if (!x || !y || entry->names.size() != 2) {
            return Fail("collections." + std::string(field) + " needs exactly \"" + std::string(a) +
                        "\" and \"" + std::string(b) + "\"");
        }
        present = true;
        return Int(*x, av, a) && Int(*y, bv, b);
    }

    // Finds misspelt or misplaced entries by counting. With entries for "cubes" and "cube", two
    // are given but one is taken, so it fails. An entry for a collection that is null or left out
    // of the fields is not taken either. The result means something only after all the fields were
    // read.
    bool AllStatesUsed() {
        size_t given = _collections ? _collections->names.size() : 0;
        if (given != _statesUsed) {
            return Fail("\"collections\" names a field that holds no collection");
        }
        return true;
    }

    // The order matters: read the state, size the table, add the entries in JSON order, and only
    // then set the version, so that the stored one remains whatever the adds did to it. The
    // callbacks turn a member name into K and a value into V, and must report their own error,
    // since a false from them is passed on as it is.
    template <class K, class V, class KeyFn, class ValueFn>
    bool Dictionary(std::string_view field, const Json& v, SaveDictionary<K, V>& out, KeyFn&& key,
                    ValueFn&& value) {
        if (v.kind != Kind::Object) return Fail(std::string(field) + ": expected an object");
        int32_t version = 0, hashSize = 0;
        bool hasState = false;
        if (!State(field, "version", version, "hashSize", hashSize, hasState)) return false;
        out = {};
        if (hasState) {
            // Refused before Reset, so the table is not asked for a negative size.
            if (hashSize < 0) return Fail(std::string(field) + ": negative hashSize");
            out.Reset(hashSize);
        }
        for (size_t n = 0; n < v.names.size(); ++n) {
            const std::string& text = v.names[n];
            const Json& item = v.items[n];
            // Value-initialised, so a pointer V starts as null; the shopSelectedItems callback
            // relies on this and writes nothing.
            K k{};
            V val{};
            if (!key(text, k) || !value(item, val)) return false;
            // Two different names can give the same key, such as "Set" and "2" for a page, so
            // duplicates are judged on the converted key.
            if (!out.Add(k, val)) return Fail(std::string(field) + ": key " + text + " twice");
        }
        if (hasState) {
            out.SetVersion(version);
            // The table must still have the stated size after the adds. If it ended up with
            // another one, the entries and the given hashSize contradict each other and the input
            // is refused.
            if (out.hashSize() != hashSize) {
                return Fail(std::string(field) + ": cannot hold " + std::to_string(out.Count()) +
                            " entries with hashSize " + std::to_string(hashSize));
            }
        }
        return true;
    }

    // Accepts the three names or a plain number, so a value outside the enum, say 7, can still be
    // a key. The enum's fixed int32_t underlying type makes that cast well defined. Returns false
    // without a message; callers add one with Fail.
    static bool PageKey(const std::string& text, Page& out) {
        if (text == "Background")
            out = Page::Background;
        else if (text == "Board")
            out = Page::Board;
        else if (text == "Set")
            out = Page::Set;
        else {
            int32_t n = 0;
            // The end test refuses trailing characters, as in "1x", and an empty name fails with
            // an error code.
            auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
            if (ec != std::errc() || ptr != text.data() + text.size()) return false;
            out = static_cast<Page>(n);
        }
        return true;
    }

private:
    // Null when the JSON has no "collections" member; State then finds nothing and AllStatesUsed
    // expects a count of zero.
    const Json* _collections;
    std::string& _error;
    size_t _statesUsed = 0;
};

// Members left out of the JSON keep what `c` already holds, so pass a fresh CubeData to get zeros
// for them.
bool ReadCube(JsonRecordReader& r, const Json& v, CubeData& c) {
    if (v.kind != Kind::Object) return r.Fail("cubes: expected objects");
    return r.Fields(v, {{"number", [&](const Json& j) { return r.Int(j, c.number, "number"); }},
                        r.FloatField("x", c.x),
                        r.FloatField("y", c.y),
                        r.FloatField("z", c.z),
                        r.FloatField("qX", c.qX),
                        r.FloatField("qY", c.qY),
                        r.FloatField("qZ", c.qZ),
                        r.FloatField("qW", c.qW),
                        r.FloatField("vx", c.vx),
                        r.FloatField("vy", c.vy),
                        r.FloatField("vz", c.vz),
                        r.FloatField("rx", c.rx),
                        r.FloatField("ry", c.ry),
                        r.FloatField("rz", c.rz)});
}

// This record asks for no collection state, so an entry under "collections" stays untaken and
// makes AllStatesUsed fail.
bool Read(JsonRecordReader& r, const Json& fields, GameData& d) {
    return r.Fields(
        fields,
        {r.IntField("level", d.level), r.IntField("coins", d.coins),
         r.IntField("highScore", d.highScore), r.IntField("gameStarts", d.gameStarts),
         r.BoolField("rateUsWasMade", d.rateUsWasMade),
         r.FloatField("rateUsTimestamp", d.rateUsTimestamp),
         r.BoolField("settingsVibration", d.settingsVibration),
         r.BoolField("settingsSounds", d.settingsSounds),
         r.BoolField("settingsMusic", d.settingsMusic), r.IntField("itemBombs", d.itemBombs),
         r.IntField("itemHearts", d.itemHearts), r.BoolField("show64", d.show64),
         r.BoolField("show128", d.show128), r.BoolField("show256", d.show256),
         r.IntField("fireNumber", d.fireNumber), r.BoolField("tosAccepted", d.tosAccepted),
         r.BoolField("inited", d.inited), r.FloatField("timeOnLevel", d.timeOnLevel)});
}

// The two collections need steps of their own and are read by lambdas, which capture `d` and `r`
// by reference and run inside the closing Fields call.
bool Read(JsonRecordReader& r, const Json& fields, LevelData& d) {
    auto cubes = [&](const Json& v) {
        if (v.kind != Kind::Array) return r.Fail("cubes: expected an array");
        // Sized up front so that each cube is read straight into its slot, and all of them are
        // checked before d.cubes is touched.
        std::vector<CubeData> list(v.items.size());
        for (size_t k = 0; k < v.items.size(); ++k) {
            if (!ReadCube(r, v.items[k], list[k])) return false;
        }
        int32_t capacity = 0, version = 0;
        bool hasState = false;
        if (!r.State("cubes", "capacity", capacity, "version", version, hasState)) return false;
        d.cubes = {};
        if (!hasState) {
            for (const CubeData& c : list)
                d.cubes.Add(c);
            return true;
        }
        // The size is made signed so that negative capacities compare properly: -1 with no cubes
        // gives -1 < 0 and is refused, where an unsigned comparison would let it through.
        if (capacity < static_cast<int64_t>(list.size())) {
            return r.Fail("cubes: capacity below the number of cubes");
        }
        d.cubes.Restore(std::move(list), capacity, version);
        return true;
    };
    auto items = [&](const Json& v) {
        return r.Dictionary(
            "shopSelectedItems", v, d.shopSelectedItems,
            [&](const std::string& text, Page& key) {
                return JsonRecordReader::PageKey(text, key) || r.Fail("bad page " + text);
            },
            [&](const Json& j, const AbstractItemData*&) {
                return j.kind == Kind::Null || r.Fail("shopSelectedItems holds no items");
            });
    };
    return r.Fields(
        fields,
        {{"levelScore", [&](const Json& j) { return r.Int(j, d.levelScore, "levelScore"); }},
         {"cubes", cubes},
         {"savedCubeNumber",
          [&](const Json& j) { return r.Int(j, d.savedCubeNumber, "savedCubeNumber"); }},
         {"shopSelectedItems", items}});
}

bool Read(JsonRecordReader& r, const Json& fields, AnalyticsData& d) {
    // Goes to the optional members directly. The public accessors achievedNumbers() and
    // adsWatched() would create default contents, and "absent" could then not be kept.
    auto& achieved = SaveCodecAccess::AchievedNumbers(d);
    auto& ads = SaveCodecAccess::AdsWatched(d);
    auto achievedField = [&](const Json& v) {
        // Absent and empty stay apart: null leaves the optional unset, while [] gives an empty
        // vector.
        achieved.reset();
        if (v.kind == Kind::Null) return true;
        if (v.kind != Kind::Array) return r.Fail("_achievedNumbers: expected an array");
        std::vector<bool> flags;
        for (const Json& item : v.items) {
            // A local bool is needed because elements of vector<bool> are proxies and cannot bind
            // to the bool& that Bool fills.
            bool flag = false;
            if (!r.Bool(item, flag, "_achievedNumbers")) return false;
            flags.push_back(flag);
        }
        achieved = std::move(flags);
        return true;
    };
    auto adsField = [&](const Json& v) {
        ads.reset();
        if (v.kind == Kind::Null) return true;
        ads.emplace();
        return r.Dictionary(
            "_adsWatched", v, *ads,
            [&](const std::string& text, int32_t& key) {
                // JSON member names are strings, so the key is wrapped as a Number value to pass
                // through the checks of Int: "70" gives 70, while "seventy" and "70.5" fail.
                Json number;
                number.kind = Kind::Number;
                number.text = text;
                return r.Int(number, key, "_adsWatched key");
            },
            [&](const Json& j, bool& value) { return r.Bool(j, value, "_adsWatched"); });
    };
    return r.Fields(fields, {{"_achievedNumbers", achievedField},
                             r.BoolField("playTime_1000", d.playTime_1000),
                             r.BoolField("playTime_1800", d.playTime_1800),
                             r.BoolField("playTime_2300", d.playTime_2300),
                             {"_adsWatched", adsField},
                             r.IntField("firstStartTimestamp", d.firstStartTimestamp),
                             r.IntField("playTime", d.playTime),
                             r.IntField("adsCount", d.adsCount),
                             r.IntField("lastRateUsTimestamp", d.lastRateUsTimestamp),
                             r.IntField("rateUsLevel", d.rateUsLevel)});
}

// Each of the three callbacks resets its optional, stops there for null, and otherwise creates an
// empty container and fills it in place. A failure can leave a container half filled, which does
// not reach the caller because ReadAs then drops the whole record.
bool Read(JsonRecordReader& r, const Json& fields, ShopData& d) {
    auto& selected = SaveCodecAccess::SelectedItems(d);
    auto& bought = SaveCodecAccess::BoughtItems(d);
    auto& ads = SaveCodecAccess::ItemAdsWatched(d);
    auto selectedField = [&](const Json& v) {
        selected.reset();
        if (v.kind == Kind::Null) return true;
        selected.emplace();
        return r.Dictionary(
            "_selectedItems", v, *selected,
            [&](const std::string& text, Page& key) {
                return JsonRecordReader::PageKey(text, key) || r.Fail("bad page " + text);
            },
            [&](const Json& j, std::string& value) {
                return r.String(j, value, "_selectedItems");
            });
    };
    auto boughtField = [&](const Json& v) {
        bought.reset();
        if (v.kind == Kind::Null) return true;
        if (v.kind != Kind::Array) return r.Fail("_boughtItems: expected an array");
        int32_t version = 0, capacity = 0;
        bool hasState = false;
        if (!r.State("_boughtItems", "version", version, "capacity", capacity, hasState)) {
            return false;
        }
        bought.emplace();
        // Same order as in Dictionary: capacity before the items, version after them, then the
        // check that the capacity is still the stated one.
        if (hasState) {
            if (capacity < 0) return r.Fail("_boughtItems: negative capacity");
            bought->Reset(capacity);
        }
        for (const Json& item : v.items) {
            std::string text;
            if (!r.String(item, text, "_boughtItems")) return false;
            if (!bought->Add(text)) return r.Fail("_boughtItems: " + text + " twice");
        }
        if (hasState) {
            bought->SetVersion(version);
            if (bought->capacity() != capacity) {
                return r.Fail("_boughtItems: cannot hold " + std::to_string(bought->Count()) +
                              " items with capacity " + std::to_string(capacity));
            }
        }
        return true;
    };
    auto adsField = [&](const Json& v) {
        ads.reset();
        if (v.kind == Kind::Null) return true;
        ads.emplace();
        return r.Dictionary(
            "_itemAdsWatched", v, *ads,
            [&](const std::string& text, std::string& key) {
                key = text;
                return true;
            },
            [&](const Json& j, int32_t& value) { return r.Int(j, value, "_itemAdsWatched"); });
    };
    return r.Fields(fields, {{"_selectedItems", selectedField},
                             {"_boughtItems", boughtField},
                             {"_itemAdsWatched", adsField}});
}

// Works on a local T and assigns `record` only after the last check, so a failure leaves the
// caller's record unchanged. The type of `data` selects the Read overload. Without "fields" the
// result is a default T, provided "collections" is absent or empty.
template <class T>
bool ReadAs(const Json& root, SaveRecord& record, std::string& error) {
    const Json* fields = root.Find("fields");
    const Json* collections = root.Find("collections");
    if (collections && collections->kind != Kind::Object) {
        error = "\"collections\" must be an object";
        return false;
    }
    // Unknown names are refused at this level too, so a typo such as "field" gives an error and
    // not a record full of defaults.
    for (const std::string& name : root.names) {
        if (name != "class" && name != "fields" && name != "collections") {
            error = "unknown top-level member " + name;
            return false;
        }
    }
    T data{};
    JsonRecordReader reader(collections, error);
    if (fields && !Read(reader, *fields, data)) return false;
    if (!reader.AllStatesUsed()) return false;
    record = std::move(data);
    return true;
}

}  // namespace

// `className` decides the record type; a "class" member in the JSON is optional and only has to
// agree with it.
bool ParseSaveRecordJson(std::string_view className, std::string_view json, SaveRecord& record,
                         std::string& error) {
    // Fail leaves a non-empty string alone, so an old message would hide the new one.
    error.clear();
    Json root;
    if (!Json::Parse(json, root, error)) return false;
    if (root.kind != Kind::Object) {
        error = "the JSON is not an object";
        return false;
    }
    if (const Json* cls = root.Find("class")) {
        if (cls->kind != Kind::String || cls->text != className) {
            error = "the JSON describes another class than " + std::string(className);
            return false;
        }
    }
    if (className == SaveRecordClassName<GameData>()) return ReadAs<GameData>(root, record, error);
    if (className == SaveRecordClassName<LevelData>())
        return ReadAs<LevelData>(root, record, error);
    if (className == SaveRecordClassName<AnalyticsData>()) {
        return ReadAs<AnalyticsData>(root, record, error);
    }
    if (className == SaveRecordClassName<ShopData>()) return ReadAs<ShopData>(root, record, error);
    error = "unknown record class " + std::string(className) +
            " (GameData, LevelData, AnalyticsData or Shop.ShopData)";
    return false;
}

}  // namespace game
