/*
 * Turns the bytes of a save stream into one of the game's records. Decode offers them to the
 * direct reader first; if that declines, the general reader builds an object graph, accepting
 * classes through IsKnownClass, and a RecordReader walks the graph from its root. Members are
 * looked up by name and each value's kind is checked before it is stored. The first mismatch puts
 * its reason in the shared error string, and false travels back up through the callers. The graph
 * is cleared after the walk, so records must hold copies and never point into it.
 */
#include "game/save/SaveClassTable.h"
#include "game/save/SaveCodec.h"
#include "game/save/SaveWireForms.h"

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
    // Both arguments are kept as references, so the graph and the error string must outlive the
    // reader.
    RecordReader(const nrbf::Graph& graph, std::string& error) : _g(graph), _error(error) {}

    bool Read(SaveRecord& record);

private:
    // Returns false so that a failing check can set its reason and leave in one return statement.
    bool Fail(std::string text) {
        _error = std::move(text);
        return false;
    }

    // The object a value refers to, which must be of the class named (or null when allowed).
    bool ClassObject(const Value& v, std::string_view className, const Object*& out,
                     bool nullable = false) {
        // Cleared first, so that true with a null `out` means an allowed null. Callers that pass
        // nullable must test the pointer before using it.
        out = nullptr;
        if (v.kind == ValueKind::Null && nullable) return true;
        if (v.kind != ValueKind::Object) {
            return Fail("expected an object of " + std::string(ShortName(className)));
        }
        const Object& o = _g.objects[v.object];
        if (o.kind != ObjectKind::Class || !SameTypeName(_g.ClassOf(o).name, className)) {
            return Fail("expected an object of " + std::string(ShortName(className)));
        }
        out = &o;
        return true;
    }
    bool Array(const Value& v, const Object*& out, bool nullable) {
        out = nullptr;
        if (v.kind == ValueKind::Null && nullable) return true;
        // The kind is tested before the index is used, because v.object refers to an entry of the
        // object table only for an Object value.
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
        out.assign(_g.objects[v.object].text);
        return true;
    }
    // The value of a member by name; null when the member is missing.
    const Value* Field(const Object& o, std::string_view name, bool required = true) {
        const nrbf::ClassInfo& info = _g.ClassOf(o);
        // Members are asked for in stream order: try the one after the last found first.
        int index = -1;
        // The hint is a guess and carries over from one object to the next, even to one of another
        // class. The count check keeps it inside this class's members and the name check decides
        // whether it fits; a wrong guess costs one search by name.
        if (_hint < info.memberCount && _g.members[info.firstMember + _hint].name == name) {
            index = static_cast<int>(_hint);
        } else {
            index = _g.FindMember(info, name);
        }
        // Finding member 2 makes 3 the next guess. A miss leaves the hint alone, so an absent
        // optional member does not spoil the guess for the one after it.
        if (index >= 0) _hint = static_cast<uint32_t>(index) + 1;
        if (index < 0) {
            // An absent optional member gives null without touching the error string, so the
            // caller must treat that null as "not there" and not as a failure.
            if (required)
                Fail("member " + std::string(name) + " missing in " +
                     std::string(ShortName(info.name)));
            return nullptr;
        }
        // An object's values lie side by side in the order of its class's members, so the member's
        // index is also the offset from firstValue.
        return &_g.values[o.firstValue + index];
    }
    bool Int32(const Object& o, std::string_view name, int32_t& out) {
        const Value* v = Field(o, name);
        if (!v) return false;
        if (!v->IsPrimitive(PrimitiveType::Int32)) return WrongType(name);
        out = v->AsInt32();
        return true;
    }
    // Names come from the file and can be long; the cut at 80 characters keeps the reason short.
    static std::string_view ShortName(std::string_view name) { return name.substr(0, 80); }
    bool WrongType(std::string_view name) {
        return Fail("member " + std::string(name) + " has another type");
    }

    // An enum is stored as an object whose value__ member holds the number, so reading one also
    // moves the member hint.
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
        if (hashSize < 0) return Fail("negative HashSize");
        // The member is optional because a dictionary that never held an entry is written without
        // it. Absent and null both end as success with `pairs` null.
        const Value* v = Field(d, "KeyValuePairs", false);
        pairs = nullptr;
        return !v || Array(*v, pairs, true);
    }
    template <class K, class V, class F>
    bool Dictionary(const Object& d, SaveDictionary<K, V>& out, std::string_view pairName,
                    F&& readPair) {
        int32_t version = 0, hashSize = 0;
        const Object* pairs = nullptr;
        if (!DictionaryState(d, version, hashSize, pairs)) return false;
        // A HashSize below the number of pairs is no error: Add grows the bucket count once every
        // place is taken, as it does for a live insert. Zero stays zero until the first Add picks
        // a size.
        out.Reset(hashSize);
        if (pairs) {
            for (const Value& element : _g.ValuesOf(*pairs)) {
                const Object* pair = nullptr;
                K key{};
                V value{};
                if (!ClassObject(element, pairName, pair)) return false;
                // Both members are fetched before readPair runs, because reading a Page key looks
                // up value__ in another object and would move the hint between them.
                const Value* k = Field(*pair, "key");
                const Value* val = Field(*pair, "value");
                if (!k || !val || !readPair(*k, *val, key, value)) return false;
                // A repeated key fails the whole read, unlike a repeated element in BoughtItems,
                // which is dropped.
                if (!out.Add(key, value)) return Fail("dictionary key stored twice");
            }
        }
        // Each Add counts as one change, so this has to come after the loop: with Version 7 and
        // three pairs, setting it first would leave the counter at 10.
        out.SetVersion(version);
        return true;
    }

    template <class R>
    bool Record(const Object& o, R& record) {
        // Each object starts at its first member. Without this, the second cube of a list would
        // begin with the hint past the last member and need a search.
        _hint = 0;
        return AllSaveFields<R>([&](const auto& field) {
            // A field missing from the stream fails the record; it does not fall back to a
            // default. Fields are stored one by one, so a failed read can leave the record partly
            // filled.
            const Value* v = Field(o, field.name);
            return v && Member(field, *v, record.*field.member);
        });
    }
    template <class F>
    bool Member(const F& field, const Value& v, typename F::Type& out);
    bool Cubes(const Value& v, SaveList<CubeData>& out);
    bool BoughtItems(const Object& o, StringHashSet& out);
    template <SaveWire W, class K, class V>
    bool DictionaryMember(const Value& v, SaveDictionary<K, V>& out);
    // The Key and Slot overloads are chosen by the dictionary's C++ key and value types, which
    // lets DictionaryMember serve every form. A new key or value type needs an overload here.
    bool Key(const Value& v, Page& out) { return PageValue(v, out); }
    bool Key(const Value& v, int32_t& out) { return Int32Value(v, out); }
    bool Key(const Value& v, std::string& out) { return Text(v, out); }
    bool Int32Value(const Value& v, int32_t& out) {
        if (!v.IsPrimitive(PrimitiveType::Int32)) return Fail("expected an Int32");
        out = v.AsInt32();
        return true;
    }
    bool Slot(const Value& v, bool& out) {
        if (!v.IsPrimitive(PrimitiveType::Boolean)) return Fail("expected a Boolean");
        out = v.AsBoolean();
        return true;
    }
    bool Slot(const Value& v, int32_t& out) { return Int32Value(v, out); }
    bool Slot(const Value& v, std::string& out) { return Text(v, out); }
    // The writer stores null in place of a shop item, so null is the one value accepted, and the
    // pointer stays null either way.
    bool Slot(const Value& v, const AbstractItemData*& out) {
        out = nullptr;
        return v.kind == ValueKind::Null || Fail("shop item stored in a level");
    }

    const nrbf::Graph& _g;
    std::string& _error;
    uint32_t _hint = 0;
};

// The field's wire form selects the branch at compile time. Primitive types must match exactly: an
// Int32 where a Single is expected fails and is not converted.
template <class F>
bool RecordReader::Member(const F& field, const Value& v, typename F::Type& out) {
    constexpr SaveWire W = F::WIRE;
    if constexpr (W == SaveWire::Int32) {
        if (!v.IsPrimitive(PrimitiveType::Int32)) return WrongType(field.name);
        out = v.AsInt32();
        return true;
    } else if constexpr (W == SaveWire::Boolean) {
        if (!v.IsPrimitive(PrimitiveType::Boolean)) return WrongType(field.name);
        out = v.AsBoolean();
        return true;
    } else if constexpr (W == SaveWire::Single) {
        if (!v.IsPrimitive(PrimitiveType::Single)) return WrongType(field.name);
        out = v.AsSingle();
        return true;
    } else if constexpr (W == SaveWire::CubeList) {
        return Cubes(v, out);
    } else if constexpr (W == SaveWire::PageItemDictionary) {
        return DictionaryMember<W>(v, out);
    } else if constexpr (W == SaveWire::BooleanArray) {
        const Object* array = nullptr;
        // Null and empty stay distinct: a null member leaves the optional without a value, while
        // an array of length zero gives it an empty vector.
        out.reset();
        if (!Array(v, array, true)) return false;
        if (!array) return true;
        std::vector<bool> flags;
        flags.reserve(array->valueCount);
        for (const Value& element : _g.ValuesOf(*array)) {
            if (!element.IsPrimitive(PrimitiveType::Boolean)) {
                return Fail("expected a Boolean array");
            }
            flags.push_back(element.AsBoolean());
        }
        out = std::move(flags);
        return true;
    } else if constexpr (W == SaveWire::StringHashSet) {
        const Object* object = nullptr;
        out.reset();
        if (!ClassObject(v, names::STRING_HASH_SET, object, true)) return false;
        if (!object) return true;
        return BoughtItems(*object, out.emplace());
    } else {
        out.reset();
        // Tested before emplace, because DictionaryMember accepts a null as an empty dictionary
        // and the optional would then hold a value it did not have when saved.
        if (v.kind == ValueKind::Null) return true;
        return DictionaryMember<W>(v, out.emplace());
    }
}

template <SaveWire W, class K, class V>
bool RecordReader::DictionaryMember(const Value& v, SaveDictionary<K, V>& out) {
    // The wire form supplies the class names of both the dictionary and its pairs, so a dictionary
    // with other type arguments is refused.
    const SaveWireForms::DictionaryForm& form = SaveWireForms::DictionaryFormOf<W>();
    const Object* dictionary = nullptr;
    out = {};
    if (!ClassObject(v, form.className, dictionary, true)) return false;
    if (!dictionary) return true;  // a null reads as a new, empty dictionary
    return Dictionary(*dictionary, out, form.pairName,
                      [&](const Value& k, const Value& value, K& key, V& slot) {
                          return Key(k, key) && Slot(value, slot);
                      });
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
    // Here the array itself may not be null, even though the list may.
    if (!itemsValue || !Array(*itemsValue, items, false) || !Int32(*list, "_size", size) ||
        !Int32(*list, "_version", version)) {
        return false;
    }
    auto slots = _g.ValuesOf(*items);
    // The array may be longer than the count, since a list is stored with its spare slots. With 8
    // slots and _size 5, the list gets capacity 8 and five cubes, and slots 5 to 7 are not looked
    // at.
    if (size < 0 || static_cast<size_t>(size) > slots.size()) {
        return Fail("list count beyond its array");
    }
    std::vector<CubeData>& cubes = out.Restore(static_cast<int32_t>(slots.size()), version);
    cubes.resize(static_cast<size_t>(size));
    for (int32_t i = 0; i < size; ++i) {
        const Object* cube = nullptr;
        // A null among the first _size slots fails the read, because a cube is stored by value in
        // the list and has no way to be absent.
        if (!ClassObject(slots[i], names::CUBE_DATA, cube) || !Record(*cube, cubes[i])) {
            return false;
        }
    }
    return true;
}

bool RecordReader::BoughtItems(const Object& o, StringHashSet& out) {
    int32_t version = 0, capacity = 0;
    if (!Int32(o, "Version", version) || !Int32(o, "Capacity", capacity)) return false;
    if (capacity < 0) return Fail("negative Capacity");
    const Value* v = Field(o, "Elements", false);
    const Object* elements = nullptr;
    if (v && !Array(*v, elements, true)) return false;
    // Follows the checks on Version, Capacity and Elements, so a bad header leaves the set
    // untouched.
    out.Reset(capacity);
    if (elements) {
        // Declared outside the loop so that its buffer is reused from one element to the next.
        std::string text;
        for (const Value& element : _g.ValuesOf(*elements)) {
            if (!Text(element, text)) return false;
            out.Add(text);  // a repeated element is dropped
        }
    }
    out.SetVersion(version);
    return true;
}

// The root's class name picks the alternative. It is emplaced before its members are read, so
// after false the variant may hold a partly filled record, and the caller should use it only after
// true.
bool RecordReader::Read(SaveRecord& record) {
    const Object& root = _g.objects[_g.root];
    if (root.kind != ObjectKind::Class) return Fail("root is not a record");
    std::string_view name = _g.ClassOf(root).name;
    if (SameTypeName(name, names::GAME_DATA)) return Record(root, record.emplace<GameData>());
    if (SameTypeName(name, names::LEVEL_DATA)) return Record(root, record.emplace<LevelData>());
    if (SameTypeName(name, names::ANALYTICS_DATA)) {
        return Record(root, record.emplace<AnalyticsData>());
    }
    if (SameTypeName(name, names::SHOP_DATA)) return Record(root, record.emplace<ShopData>());
    return Fail("root is of unknown class " + std::string(ShortName(name)));
}

}  // namespace

namespace SaveClassTable {

// The general reader's filter for class names. A class added to the save format must be listed
// here as well, or streams that contain it are refused before RecordReader sees them.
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
    // Cuts off the arity and type arguments so that the ending can be compared:
    // "System.Collections.Generic.GenericEqualityComparer`1[[...]]" becomes
    // "System.Collections.Generic.GenericEqualityComparer" and passes, while a name whose base
    // ends in "List" does not.
    std::string_view base = name.substr(0, name.find_first_of("`["));
    constexpr std::string_view kComparer = "EqualityComparer";
    return base.size() >= kComparer.size() &&
           base.substr(base.size() - kComparer.size()) == kComparer;
}

}  // namespace SaveClassTable

bool SaveCodec::Decode(std::span<const uint8_t> bytes, SaveRecord& record, std::string& error,
                       Path path) {
    error.clear();
    // A refusal by the direct reader is not an error and gives no reason; the general path then
    // reads the same bytes from the start and decides.
    _lastDirect = path == Path::Any && _direct.Read(bytes, record);
    if (_lastDirect) return true;
    _reader.options.acceptClass = &SaveClassTable::IsKnownClass;
    if (!_reader.Read(bytes, _graph, error)) return false;
    RecordReader reader(_graph, error);
    bool ok = reader.Read(record);
    // The graph is a member that lives between calls, so it is emptied on success and on failure
    // of the walk. The RecordReader refers to it and must be finished by now.
    _graph.Clear();
    return ok;
}

}  // namespace game
