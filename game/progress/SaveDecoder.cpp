/*
 * Turns the bytes of a save stream into one of the four game records. Decode lets the stream
 * reader build a graph of objects and values, then RecordReader looks at the class of the root
 * object, puts the matching record into the variant and fills it member by member. Nested lists,
 * dictionaries and sets are followed through object references in the graph. The first check that
 * fails normally ends the read with false and a reason in the shared error string. The graph is
 * needed until the record is complete and is cleared afterwards.
 */
#include "game/progress/SaveClassTable.h"
#include "game/progress/SaveCodec.h"

namespace game {

namespace {

using nrbf::Object;
using nrbf::ObjectKind;
using nrbf::PrimitiveType;
using nrbf::SameTypeName;
using nrbf::Value;
using nrbf::ValueKind;
namespace names = SaveClassTable;

// Builds records from a graph, member by member by name. Any member that is missing or of
// another kind than the record needs fails the read.
class RecordReader {
public:
    // Keeps references to both arguments, so the graph and the error string must outlive the
    // reader, and the graph must not change while it reads.
    RecordReader(const nrbf::Graph& graph, std::string& error) : _g(graph), _error(error) {}

    bool Read(SaveRecord& record);

private:
    // Returns false so that a check can store its reason and leave in one statement.
    bool Fail(std::string text) {
        _error = std::move(text);
        return false;
    }

    // The object a value refers to, which must be of the class named (or null when allowed).
    bool ClassObject(const Value& v, std::string_view className, const Object*& out,
                     bool nullable = false) {
        // Reset first, so a caller that reuses its pointer sees null, not the object of an earlier
        // call, when the value is null.
        out = nullptr;
        if (v.kind == ValueKind::Null && nullable) return true;
        if (v.kind != ValueKind::Object) {
            return Fail("expected an object of " + std::string(ShortName(className)));
        }
        // Object values carry an index into the graph's object table. The kind is tested before
        // ClassOf because strings and arrays sit in the same table.
        const Object& o = _g.objects[v.object];
        if (o.kind != ObjectKind::Class || !SameTypeName(_g.ClassOf(o).name, className)) {
            return Fail("expected an object of " + std::string(ShortName(className)));
        }
        out = &o;
        return true;
    }
    // Checks just that the value is an array; what its elements are is left to the caller, which
    // tests each one as it reads it.
    bool Array(const Value& v, const Object*& out, bool nullable) {
        out = nullptr;
        if (v.kind == ValueKind::Null && nullable) return true;
        if (v.kind != ValueKind::Object || _g.objects[v.object].kind != ObjectKind::Array) {
            return Fail("expected an array");
        }
        out = &_g.objects[v.object];
        return true;
    }
    bool Text(const Value& v, std::string& out) {
        if (v.kind != ValueKind::Object || _g.objects[v.object].kind != ObjectKind::String) {
            return Fail("expected a string");
        }
        // Copies the characters, so the record's string does not depend on the graph, which Decode
        // clears at the end.
        out.assign(_g.objects[v.object].text);
        return true;
    }
    // The value of a member by name; null when the member is missing.
    const Value* Field(const Object& o, std::string_view name, bool required = true) {
        const nrbf::ClassInfo& info = _g.ClassOf(o);
        // Members are asked for in stream order: try the one after the last found first.
        int index = -1;
        // The hint may come from an object of another class, so both the bound and the name are
        // checked before it is used. After a member found at index 0 the hint is 1, and a request
        // for the member at index 1 succeeds without a search. A wrong hint costs a search by
        // name, not a wrong result.
        if (_hint < info.memberCount && _g.members[info.firstMember + _hint].name == name) {
            index = static_cast<int>(_hint);
        } else {
            index = _g.FindMember(info, name);
        }
        if (index >= 0) _hint = static_cast<uint32_t>(index) + 1;
        if (index < 0) {
            // A required member stores its error here, so callers that get null simply return
            // false. For an optional member null is an ordinary answer and no error is set.
            if (required)
                Fail("member " + std::string(name) + " missing in " +
                     std::string(ShortName(info.name)));
            return nullptr;
        }
        // The values of an object lie in a row in member order: with firstValue 40, the member at
        // index 3 is value 43. The pointer leads into the graph and holds as long as the graph is
        // unchanged.
        return &_g.values[o.firstValue + index];
    }
    // T picks the accessor and type picks the check, so the two must agree; the three wrappers
    // below pair them. A T other than bool or float takes the Int32 branch, so a further type
    // needs a branch of its own.
    template <class T>
    bool Primitive(const Object& o, std::string_view name, PrimitiveType type, T& out) {
        const Value* v = Field(o, name);
        if (!v) return false;
        if (!v->IsPrimitive(type)) return Fail("member " + std::string(name) + " has another type");
        if constexpr (std::is_same_v<T, bool>) {
            out = v->AsBoolean();
        } else if constexpr (std::is_same_v<T, float>) {
            out = v->AsSingle();
        } else {
            out = v->AsInt32();
        }
        return true;
    }
    bool Int32(const Object& o, std::string_view name, int32_t& out) {
        return Primitive(o, name, PrimitiveType::Int32, out);
    }
    bool Boolean(const Object& o, std::string_view name, bool& out) {
        return Primitive(o, name, PrimitiveType::Boolean, out);
    }
    bool Single(const Object& o, std::string_view name, float& out) {
        return Primitive(o, name, PrimitiveType::Single, out);
    }
    // Limits a name taken from the file to 80 characters, which bounds the length of the error
    // text.
    static std::string_view ShortName(std::string_view name) { return name.substr(0, 80); }

    // An enum value is stored as an object of its own with the number in the member value__, not
    // as a bare Int32.
    bool PageValue(const Value& v, Page& out) {
        const Object* o = nullptr;
        int32_t value = 0;
        if (!ClassObject(v, names::PAGE, o) || !Int32(*o, "value__", value)) return false;
        out = static_cast<Page>(value);
        return true;
    }
    // Version, HashSize and the pairs (none when absent) of a dictionary.
    bool DictionaryState(const Object& d, int32_t& version, int32_t& hashSize,
                         const Object*& pairs) {
        if (!Int32(d, "Version", version) || !Int32(d, "HashSize", hashSize)) return false;
        // Refused here because the size goes straight to Reset when the dictionary is rebuilt.
        if (hashSize < 0) return Fail("negative HashSize");
        const Value* v = Field(d, "KeyValuePairs", false);
        pairs = nullptr;
        // An absent member and a null one both leave pairs null, which Dictionary reads as an
        // empty dictionary.
        return !v || Array(*v, pairs, true);
    }
    // Rebuilds any of the stored dictionaries. The part that differs, how a key and a value are
    // read, comes from readPair, which returns false after storing its reason. On failure out may
    // hold the pairs read so far.
    template <class K, class V, class F>
    bool Dictionary(const Object& d, SaveDictionary<K, V>& out, std::string_view pairName,
                    F&& readPair) {
        int32_t version = 0, hashSize = 0;
        const Object* pairs = nullptr;
        if (!DictionaryState(d, version, hashSize, pairs)) return false;
        // Sized from the stored HashSize before the first pair goes in; the pairs are then added
        // in stream order.
        out.Reset(hashSize);
        if (pairs) {
            for (const Value& element : _g.ValuesOf(*pairs)) {
                const Object* pair = nullptr;
                K key{};
                V value{};
                if (!ClassObject(element, pairName, pair)) return false;
                const Value* k = Field(*pair, "key");
                const Value* val = Field(*pair, "value");
                if (!k || !val || !readPair(*k, *val, key, value)) return false;
                // Unlike a repeated element of the string set, a repeated key fails the read.
                if (!out.Add(key, value)) return Fail("dictionary key stored twice");
            }
        }
        // Set after the pairs, so the stored version stands whatever adding them did to it.
        out.SetVersion(version);
        return true;
    }

    bool Cube(const Value& v, CubeData& c);
    bool Cubes(const Value& v, SaveList<CubeData>& out);
    bool BoughtItems(const Object& o, StringHashSet& out);
    bool Read(const Object& root, GameData& d);
    bool Read(const Object& root, LevelData& d);
    bool Read(const Object& root, AnalyticsData& d);
    bool Read(const Object& root, ShopData& d);

    const nrbf::Graph& _g;
    std::string& _error;
    // Index after the member last found, shared by all objects this reader visits; Field treats it
    // as a guess.
    uint32_t _hint = 0;
};

// The chain stops at the first member that is missing or of another type, so the error names that
// one. The members before it are already written to d.
bool RecordReader::Read(const Object& o, GameData& d) {
    return Int32(o, "level", d.level) && Int32(o, "coins", d.coins) &&
           Int32(o, "highScore", d.highScore) && Int32(o, "gameStarts", d.gameStarts) &&
           Boolean(o, "rateUsWasMade", d.rateUsWasMade) &&
           Single(o, "rateUsTimestamp", d.rateUsTimestamp) &&
           Boolean(o, "settingsVibration", d.settingsVibration) &&
           Boolean(o, "settingsSounds", d.settingsSounds) &&
           Boolean(o, "settingsMusic", d.settingsMusic) && Int32(o, "itemBombs", d.itemBombs) &&
           Int32(o, "itemHearts", d.itemHearts) && Boolean(o, "show64", d.show64) &&
           Boolean(o, "show128", d.show128) && Boolean(o, "show256", d.show256) &&
           Int32(o, "fireNumber", d.fireNumber) && Boolean(o, "tosAccepted", d.tosAccepted) &&
           Boolean(o, "inited", d.inited) && Single(o, "timeOnLevel", d.timeOnLevel);
}

bool RecordReader::Cube(const Value& v, CubeData& c) {
    const Object* o = nullptr;
    // ClassObject must come first: it sets o, which the other terms dereference. Null is not
    // allowed here, so a null cube within the list's count fails the read.
    return ClassObject(v, names::CUBE_DATA, o) && Int32(*o, "number", c.number) &&
           Single(*o, "x", c.x) && Single(*o, "y", c.y) && Single(*o, "z", c.z) &&
           Single(*o, "qX", c.qX) && Single(*o, "qY", c.qY) && Single(*o, "qZ", c.qZ) &&
           Single(*o, "qW", c.qW) && Single(*o, "vx", c.vx) && Single(*o, "vy", c.vy) &&
           Single(*o, "vz", c.vz) && Single(*o, "rx", c.rx) && Single(*o, "ry", c.ry) &&
           Single(*o, "rz", c.rz);
}

bool RecordReader::Cubes(const Value& v, SaveList<CubeData>& out) {
    const Object* list = nullptr;
    if (!ClassObject(v, names::CUBE_LIST, list, true)) return false;
    if (!list) {
        out = SaveList<CubeData>();  // a missing list reads as a new, empty one
        return true;
    }
    const Object* items = nullptr;
    int32_t size = 0, version = 0;
    const Value* itemsValue = Field(*list, "_items");
    if (!itemsValue || !Array(*itemsValue, items, false) || !Int32(*list, "_size", size) ||
        !Int32(*list, "_version", version)) {
        return false;
    }
    auto slots = _g.ValuesOf(*items);
    // Keeps the loop below inside the array. The array may be longer than the count: with _size 2
    // and four slots, the first two are read as cubes and the other two are not looked at.
    if (size < 0 || static_cast<size_t>(size) > slots.size()) {
        return Fail("list count beyond its array");
    }
    // The cubes are gathered aside, so a bad one leaves out as it was.
    std::vector<CubeData> cubes(static_cast<size_t>(size));
    for (int32_t i = 0; i < size; ++i) {
        if (!Cube(slots[i], cubes[i])) return false;
    }
    // The length of the stored array is passed on as the capacity next to the cubes: two cubes in
    // four slots restore with capacity 4.
    out.Restore(std::move(cubes), static_cast<int32_t>(slots.size()), version);
    return true;
}

bool RecordReader::Read(const Object& o, LevelData& d) {
    // Both pointers are fetched up front and tested below before use. They stay valid because
    // reading does not alter the graph.
    const Value* cubes = Field(o, "cubes");
    const Value* items = Field(o, "shopSelectedItems");
    if (!Int32(o, "levelScore", d.levelScore) || !cubes || !Cubes(*cubes, d.cubes) ||
        !Int32(o, "savedCubeNumber", d.savedCubeNumber) || !items) {
        return false;
    }
    const Object* dictionary = nullptr;
    if (!ClassObject(*items, names::PAGE_ITEM_DICTIONARY, dictionary, true)) return false;
    // Drops whatever the record held, so a null dictionary reads as an empty one.
    d.shopSelectedItems = {};
    if (!dictionary) return true;
    // The value parameter has no name because nothing is written to it: it keeps the null
    // Dictionary gave it, and a pair that holds anything but null is refused.
    return Dictionary(*dictionary, d.shopSelectedItems, names::PAGE_ITEM_PAIR,
                      [&](const Value& k, const Value& v, Page& key, const AbstractItemData*&) {
                          if (v.kind != ValueKind::Null) return Fail("shop item stored in a level");
                          return PageValue(k, key);
                      });
}

bool RecordReader::Read(const Object& o, AnalyticsData& d) {
    const Value* achieved = Field(o, "_achievedNumbers");
    const Value* ads = Field(o, "_adsWatched");
    if (!achieved || !ads || !Boolean(o, "playTime_1000", d.playTime_1000) ||
        !Boolean(o, "playTime_1800", d.playTime_1800) ||
        !Boolean(o, "playTime_2300", d.playTime_2300) ||
        !Int32(o, "firstStartTimestamp", d.firstStartTimestamp) ||
        !Int32(o, "playTime", d.playTime) || !Int32(o, "adsCount", d.adsCount) ||
        !Int32(o, "lastRateUsTimestamp", d.lastRateUsTimestamp) ||
        !Int32(o, "rateUsLevel", d.rateUsLevel)) {
        return false;
    }
    const Object* array = nullptr;
    if (!Array(*achieved, array, true)) return false;
    auto& storedAchieved = SaveCodecAccess::AchievedNumbers(d);
    // A null array leaves the field without a value, while an array of no elements gives an empty
    // vector; the two cases stay apart.
    storedAchieved.reset();
    if (array) {
        // Filled aside and moved in at the end, so an element of another type leaves the field
        // without a value.
        std::vector<bool> flags;
        flags.reserve(array->valueCount);
        for (const Value& v : _g.ValuesOf(*array)) {
            if (!v.IsPrimitive(PrimitiveType::Boolean)) return Fail("expected a Boolean array");
            flags.push_back(v.AsBoolean());
        }
        storedAchieved = std::move(flags);
    }
    const Object* dictionary = nullptr;
    if (!ClassObject(*ads, names::INT_BOOL_DICTIONARY, dictionary, true)) return false;
    auto& storedAds = SaveCodecAccess::AdsWatched(d);
    storedAds.reset();
    if (!dictionary) return true;
    // Dictionary fills an existing object, so one is created first. A null in the file has
    // returned above and leaves the field without a value.
    storedAds.emplace();
    return Dictionary(
        *dictionary, *storedAds, names::INT_BOOL_PAIR,
        [&](const Value& k, const Value& v, int32_t& key, bool& value) {
            // Both types are checked before the accessors below are called on the values.
            if (!k.IsPrimitive(PrimitiveType::Int32) || !v.IsPrimitive(PrimitiveType::Boolean)) {
                return Fail("pair of other types than Int32 and Boolean");
            }
            key = k.AsInt32();
            value = v.AsBoolean();
            return true;
        });
}

// Rebuilds the string set from its stored version, capacity and elements. Elements may be absent
// or null, and the set is then empty but keeps its capacity and version.
bool RecordReader::BoughtItems(const Object& o, StringHashSet& out) {
    int32_t version = 0, capacity = 0;
    if (!Int32(o, "Version", version) || !Int32(o, "Capacity", capacity)) return false;
    if (capacity < 0) return Fail("negative Capacity");
    const Value* v = Field(o, "Elements", false);
    const Object* elements = nullptr;
    if (v && !Array(*v, elements, true)) return false;
    out.Reset(capacity);
    if (elements) {
        std::string text;
        for (const Value& element : _g.ValuesOf(*elements)) {
            if (!Text(element, text)) return false;
            out.Add(text);  // a repeated element is dropped, as the class library does
        }
    }
    // Comes last for the same reason as in Dictionary: adding elements must not decide the final
    // version.
    out.SetVersion(version);
    return true;
}

// Each of the three members must be present but may be null; null leaves the field without a
// value, which differs from an empty collection.
bool RecordReader::Read(const Object& o, ShopData& d) {
    const Value* selected = Field(o, "_selectedItems");
    const Value* bought = Field(o, "_boughtItems");
    const Value* ads = Field(o, "_itemAdsWatched");
    if (!selected || !bought || !ads) return false;
    const Object* object = nullptr;
    auto& storedSelected = SaveCodecAccess::SelectedItems(d);
    storedSelected.reset();
    if (!ClassObject(*selected, names::PAGE_STRING_DICTIONARY, object, true)) return false;
    if (object) {
        storedSelected.emplace();
        bool ok = Dictionary(*object, *storedSelected, names::PAGE_STRING_PAIR,
                             [&](const Value& k, const Value& v, Page& key, std::string& value) {
                                 return PageValue(k, key) && Text(v, value);
                             });
        if (!ok) return false;
    }
    auto& storedBought = SaveCodecAccess::BoughtItems(d);
    storedBought.reset();
    // ClassObject sets object to null before anything else, so the dictionary handled above cannot
    // pass for the set.
    if (!ClassObject(*bought, names::STRING_HASH_SET, object, true)) return false;
    if (object) {
        storedBought.emplace();
        if (!BoughtItems(*object, *storedBought)) return false;
    }
    auto& storedAds = SaveCodecAccess::ItemAdsWatched(d);
    storedAds.reset();
    if (!ClassObject(*ads, names::STRING_INT_DICTIONARY, object, true)) return false;
    if (object) {
        storedAds.emplace();
        bool ok = Dictionary(*object, *storedAds, names::STRING_INT_PAIR,
                             [&](const Value& k, const Value& v, std::string& key, int32_t& value) {
                                 // Here the key is the string and the value the number, the other
                                 // way round from the page dictionary, so the string goes through
                                 // Text and the number is checked directly.
                                 if (!Text(k, key)) return false;
                                 if (!v.IsPrimitive(PrimitiveType::Int32)) {
                                     return Fail("expected an Int32 count");
                                 }
                                 value = v.AsInt32();
                                 return true;
                             });
        if (!ok) return false;
    }
    return true;
}

// Chooses the record type by the class name of the root object. The emplace replaces what the
// record held before its members are read, so after a failure it may be partly filled and the
// caller must discard it.
bool RecordReader::Read(SaveRecord& record) {
    const Object& root = _g.objects[_g.root];
    if (root.kind != ObjectKind::Class) return Fail("root is not a record");
    std::string_view name = _g.ClassOf(root).name;
    if (SameTypeName(name, names::GAME_DATA)) {
        return Read(root, record.emplace<GameData>());
    }
    if (SameTypeName(name, names::LEVEL_DATA)) {
        return Read(root, record.emplace<LevelData>());
    }
    if (SameTypeName(name, names::ANALYTICS_DATA)) {
        return Read(root, record.emplace<AnalyticsData>());
    }
    if (SameTypeName(name, names::SHOP_DATA)) {
        return Read(root, record.emplace<ShopData>());
    }
    return Fail("root is of unknown class " + std::string(ShortName(name)));
}

}  // namespace

namespace SaveClassTable {

// Decides which class names the stream reader may accept. A class that a record starts to use must
// be added to the list, or files that contain it are refused.
bool IsKnownClass(std::string_view name) {
    static constexpr std::string_view kKnown[] = {GAME_DATA,        LEVEL_DATA,
                                                  CUBE_DATA,        ANALYTICS_DATA,
                                                  SHOP_DATA,        PAGE,
                                                  CUBE_LIST,        PAGE_ITEM_DICTIONARY,
                                                  PAGE_ITEM_PAIR,   INT_BOOL_DICTIONARY,
                                                  INT_BOOL_PAIR,    PAGE_STRING_DICTIONARY,
                                                  PAGE_STRING_PAIR, STRING_INT_DICTIONARY,
                                                  STRING_INT_PAIR,  STRING_HASH_SET,
                                                  INT_COMPARER,     STRING_COMPARER,
                                                  PAGE_COMPARER};
    for (std::string_view known : kKnown) {
        if (SameTypeName(name, known)) return true;
    }
    // Other writers choose other default comparers; the reader never looks inside one.
    constexpr std::string_view kGeneric = "System.Collections.Generic.";
    if (name.substr(0, kGeneric.size()) != kGeneric) return false;
    // Cuts off the generic arguments, so that a comparer named inside them does not count.
    // System.Collections.Generic.GenericEqualityComparer`1[...] is reduced to the part before the
    // backtick, which ends in EqualityComparer and is accepted.
    std::string_view base = name.substr(0, name.find_first_of("`["));
    constexpr std::string_view kComparer = "EqualityComparer";
    // The length test above guards the subtraction, which would wrap round for a shorter name.
    return base.size() >= kComparer.size() &&
           base.substr(base.size() - kComparer.size()) == kComparer;
}

}  // namespace SaveClassTable

bool SaveCodec::Decode(std::span<const uint8_t> bytes, SaveRecord& record, std::string& error) {
    // Must be set before the read, since the class filter works while the graph is being built.
    _reader.options.acceptClass = &SaveClassTable::IsKnownClass;
    if (!_reader.Read(bytes, _graph, error)) return false;
    RecordReader reader(_graph, error);
    bool ok = reader.Read(record);
    // Done after both success and failure of the record read; by now the record holds copies and
    // needs nothing from the graph.
    _graph.Clear();
    return ok;
}

}  // namespace game
