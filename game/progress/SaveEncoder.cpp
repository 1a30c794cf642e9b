/*
 * Turns a save record held in memory into an object graph and hands that graph to the writer,
 * which fills the output bytes. Encode makes a GraphBuilder over buffers the codec owns, and the
 * builder's constructor empties them first. The record's type picks a Build overload, which
 * defines the record's class, adds its root object and calls helpers for nested lists,
 * dictionaries and sets. Helpers return object ids, which the parent stores in its slots. Slots go
 * by number, so member lists and ValueAt indexes have to stay in step.
 */
#include <array>

#include "game/progress/SaveClassTable.h"
#include "game/progress/SaveCodec.h"

namespace game {

namespace {

using nrbf::BinaryType;
using nrbf::Member;
using nrbf::PrimitiveType;
using nrbf::TypeInfo;
using nrbf::Value;
namespace names = SaveClassTable;

Member Primitive(std::string_view name, PrimitiveType type) {
    return {name, {BinaryType::Primitive, type, {}, -1}};
}
Member SystemClass(std::string_view name, std::string_view className) {
    return {name, {BinaryType::SystemClass, PrimitiveType::None, className, -1}};
}
// The library is an index returned by AddLibrary, so the library has to be in the graph before a
// member refers to it.
Member GameClass(std::string_view name, std::string_view className, int32_t library) {
    return {name, {BinaryType::Class, PrimitiveType::None, className, library}};
}
Member Typed(std::string_view name, BinaryType type) {
    return {name, {type, PrimitiveType::None, {}, -1}};
}

// Builds the graph of one record: each class defined once, one comparer object per comparer
// class, equal strings one object.
class GraphBuilder {
public:
    // Both containers belong to the caller and are reused between builds, so what they held is
    // dropped here. The builder keeps references to them and must not outlive them.
    GraphBuilder(nrbf::Graph& graph, std::unordered_map<std::string_view, uint32_t>& strings)
        : _g(graph), _strings(strings) {
        _g.Clear();
        _strings.clear();
        // The in-class initialisers leave zeros, which would pass for ids already handed out.
        // Filling with kNone is what makes ClassOnce and Comparer add an entry on first use.
        _classes.fill(kNone);
        _comparers.fill(kNone);
        _game = _g.AddLibrary(names::GAME_LIBRARY);
    }

    void Build(const GameData& d);
    void Build(const LevelData& d);
    void Build(const AnalyticsData& d);
    void Build(const ShopData& d);

private:
    static constexpr uint32_t kNone = UINT32_MAX;
    enum ClassId {
        kCube,
        kCubeList,
        kPage,
        kPagePair,
        kIntBoolPair,
        kPageStringPair,
        kStringIntPair,
        kClassCount
    };
    enum ComparerId { kIntComparer, kStringComparer, kPageComparer, kComparerCount };

    // Name, library and members count just on the first call for an id; later calls return the
    // stored class and ignore them. Callers sharing an id therefore have to pass the same
    // definition.
    uint32_t ClassOnce(ClassId id, std::string_view name, int32_t library,
                       std::initializer_list<Member> members) {
        if (_classes[id] == kNone) _classes[id] = _g.AddClass(name, library, members);
        return _classes[id];
    }
    // Caches the instance rather than the class. In a shop record _boughtItems and
    // _itemAdsWatched, when both are present, thus point at the same string comparer object.
    uint32_t Comparer(ComparerId id, std::string_view name) {
        if (_comparers[id] == kNone) {
            _comparers[id] = _g.AddClassObject(_g.AddClass(name, -1, {}));
        }
        return _comparers[id];
    }
    // The 0 is a placeholder until AddString returns the real id. The map key is a view and not a
    // copy, so the text has to stay alive and unchanged while the map is in use. An item both
    // selected and bought ends up as one string object with two references.
    uint32_t String(std::string_view text) {
        auto [it, inserted] = _strings.emplace(text, 0);
        if (inserted) it->second = _g.AddString(text);
        return it->second;
    }
    // An enum value is stored as an object with one integer member, not as a bare number. The
    // class is shared, but each call adds a fresh object.
    uint32_t PageObject(Page page) {
        uint32_t c =
            ClassOnce(kPage, names::PAGE, _game, {Primitive("value__", PrimitiveType::Int32)});
        uint32_t o = _g.AddClassObject(c, true);
        _g.ValueAt(o, 0) = Value::Int32(static_cast<int32_t>(page));
        return o;
    }
    // Version, Comparer, HashSize and, once it has held an entry, KeyValuePairs.
    uint32_t Dictionary(std::string_view name, ComparerId comparer, std::string_view comparerName,
                        std::string_view pairArrayName, std::string_view pairName, int32_t version,
                        int32_t hashSize, int32_t count, uint32_t& pairs) {
        // The hash size decides, not the count: a dictionary with hashSize 3 and no entries left
        // still gets four members and a pair array of length 0, while one with hashSize 0 gets
        // three members and no array.
        bool hasPairs = hashSize != 0;
        std::array<Member, 4> members = {Primitive("Version", PrimitiveType::Int32),
                                         SystemClass("Comparer", comparerName),
                                         Primitive("HashSize", PrimitiveType::Int32),
                                         SystemClass("KeyValuePairs", pairArrayName)};
        // Without pairs the fourth member is dropped from the class definition instead of being
        // written as null, so the layout depends on the data. ClassOnce is bypassed, which still
        // gives one definition as long as a record holds one dictionary of each class.
        uint32_t c = _g.AddClass(name, -1, std::span(members.data(), hasPairs ? 4 : 3));
        uint32_t o = _g.AddClassObject(c);
        _g.ValueAt(o, 0) = Value::Int32(version);
        // Comparer may add a class and an object. The right side of an assignment is evaluated
        // first since C++17, so the slot is looked up after the graph has grown.
        _g.ValueAt(o, 1) = Value::Of(Comparer(comparer, comparerName));
        _g.ValueAt(o, 2) = Value::Int32(hashSize);
        // kNone is not a usable array id. Callers write through pairs while iterating entries, so
        // a dictionary with hashSize 0 has to be empty.
        pairs = kNone;
        if (hasPairs) {
            TypeInfo element{BinaryType::SystemClass, PrimitiveType::None, pairName, -1};
            pairs = _g.AddArray(element, static_cast<uint32_t>(count));
            _g.ValueAt(o, 3) = Value::Of(pairs);
        }
        return o;
    }
    uint32_t Pair(ClassId id, std::string_view name, const Member& key, const Member& value) {
        uint32_t c = ClassOnce(id, name, -1, {key, value});
        return _g.AddClassObject(c, true);
    }

    uint32_t CubeList(const SaveList<CubeData>& list);
    uint32_t PageItems(const SaveDictionary<Page, const AbstractItemData*>& d);
    uint32_t AdsWatched(const SaveDictionary<int32_t, bool>& d);
    uint32_t SelectedItems(const SaveDictionary<Page, std::string>& d);
    uint32_t BoughtItems(const StringHashSet& set);
    uint32_t ItemAdsWatched(const SaveDictionary<std::string, int32_t>& d);

    nrbf::Graph& _g;
    std::unordered_map<std::string_view, uint32_t>& _strings;
    std::array<uint32_t, kClassCount> _classes{};
    std::array<uint32_t, kComparerCount> _comparers{};
    int32_t _game = 0;
    int32_t _core = -1;
};

void GraphBuilder::Build(const GameData& d) {
    const auto I = PrimitiveType::Int32, B = PrimitiveType::Boolean, F = PrimitiveType::Single;
    // The member list and the values array below are matched by position alone: 18 entries each,
    // with level at 0 and timeOnLevel at 17. Moving a field in one list but not the other would
    // store values under the wrong names.
    uint32_t c = _g.AddClass(
        names::GAME_DATA, _game,
        {Primitive("level", I), Primitive("coins", I), Primitive("highScore", I),
         Primitive("gameStarts", I), Primitive("rateUsWasMade", B), Primitive("rateUsTimestamp", F),
         Primitive("settingsVibration", B), Primitive("settingsSounds", B),
         Primitive("settingsMusic", B), Primitive("itemBombs", I), Primitive("itemHearts", I),
         Primitive("show64", B), Primitive("show128", B), Primitive("show256", B),
         Primitive("fireNumber", I), Primitive("tosAccepted", B), Primitive("inited", B),
         Primitive("timeOnLevel", F)});
    uint32_t o = _g.AddClassObject(c);
    const Value values[] = {Value::Int32(d.level),
                            Value::Int32(d.coins),
                            Value::Int32(d.highScore),
                            Value::Int32(d.gameStarts),
                            Value::Boolean(d.rateUsWasMade),
                            Value::Single(d.rateUsTimestamp),
                            Value::Boolean(d.settingsVibration),
                            Value::Boolean(d.settingsSounds),
                            Value::Boolean(d.settingsMusic),
                            Value::Int32(d.itemBombs),
                            Value::Int32(d.itemHearts),
                            Value::Boolean(d.show64),
                            Value::Boolean(d.show128),
                            Value::Boolean(d.show256),
                            Value::Int32(d.fireNumber),
                            Value::Boolean(d.tosAccepted),
                            Value::Boolean(d.inited),
                            Value::Single(d.timeOnLevel)};
    for (uint32_t i = 0; i < std::size(values); ++i)
        _g.ValueAt(o, i) = values[i];
    _g.root = o;
}

uint32_t GraphBuilder::CubeList(const SaveList<CubeData>& list) {
    uint32_t c = ClassOnce(
        kCubeList, names::CUBE_LIST, -1,
        {GameClass("_items", names::CUBE_DATA_ARRAY, _game),
         Primitive("_size", PrimitiveType::Int32), Primitive("_version", PrimitiveType::Int32)});
    uint32_t o = _g.AddClassObject(c);
    // A list carries its whole backing array; the slots past the count are null.
    uint32_t length = static_cast<uint32_t>(std::max(list.capacity(), list.Count()));
    // With capacity 8 and 5 cubes the array gets 8 slots, of which the loop below fills the first
    // 5. Taking the larger of the two numbers keeps that loop inside the array even if the
    // capacity is below the count.
    uint32_t items =
        _g.AddArray({BinaryType::Class, PrimitiveType::None, names::CUBE_DATA, _game}, length);
    const auto F = PrimitiveType::Single;
    uint32_t cube =
        ClassOnce(kCube, names::CUBE_DATA, _game,
                  {Primitive("number", PrimitiveType::Int32), Primitive("x", F), Primitive("y", F),
                   Primitive("z", F), Primitive("qX", F), Primitive("qY", F), Primitive("qZ", F),
                   Primitive("qW", F), Primitive("vx", F), Primitive("vy", F), Primitive("vz", F),
                   Primitive("rx", F), Primitive("ry", F), Primitive("rz", F)});
    for (int32_t i = 0; i < list.Count(); ++i) {
        const CubeData& d = list[i];
        uint32_t e = _g.AddClassObject(cube);
        const float floats[] = {d.x,  d.y,  d.z,  d.qX, d.qY, d.qZ, d.qW,
                                d.vx, d.vy, d.vz, d.rx, d.ry, d.rz};
        _g.ValueAt(e, 0) = Value::Int32(d.number);
        // Slot 0 holds the integer, so the floats are shifted by one: x, at k = 0, goes to slot 1
        // and rz, at k = 12, to slot 13.
        for (uint32_t k = 0; k < std::size(floats); ++k)
            _g.ValueAt(e, k + 1) = Value::Single(floats[k]);
        _g.ValueAt(items, static_cast<uint32_t>(i)) = Value::Of(e);
    }
    _g.ValueAt(o, 0) = Value::Of(items);
    _g.ValueAt(o, 1) = Value::Int32(list.Count());
    _g.ValueAt(o, 2) = Value::Int32(list.version());
    return o;
}

uint32_t GraphBuilder::PageItems(const SaveDictionary<Page, const AbstractItemData*>& d) {
    uint32_t pairs = kNone;
    uint32_t o = Dictionary(names::PAGE_ITEM_DICTIONARY, kPageComparer, names::PAGE_COMPARER,
                            names::PAGE_ITEM_PAIR_ARRAY, names::PAGE_ITEM_PAIR, d.version(),
                            d.hashSize(), d.Count(), pairs);
    // Pairs are packed from slot 0 in iteration order. The array was sized with Count(), so the
    // iteration must not yield more entries than that.
    uint32_t i = 0;
    for (const auto& entry : d) {
        uint32_t pair = Pair(kPagePair, names::PAGE_ITEM_PAIR, GameClass("key", names::PAGE, _game),
                             GameClass("value", "Shop.AbstractItemData", _game));
        _g.ValueAt(pair, 0) = Value::Of(PageObject(entry.key));
        _g.ValueAt(pairs, i++) = Value::Of(pair);  // the item itself is an asset: null
    }
    return o;
}

void GraphBuilder::Build(const LevelData& d) {
    const auto I = PrimitiveType::Int32;
    uint32_t c = _g.AddClass(names::LEVEL_DATA, _game,
                             {Primitive("levelScore", I), SystemClass("cubes", names::CUBE_LIST),
                              Primitive("savedCubeNumber", I),
                              SystemClass("shopSelectedItems", names::PAGE_ITEM_DICTIONARY)});
    uint32_t o = _g.AddClassObject(c);
    _g.root = o;
    _g.ValueAt(o, 0) = Value::Int32(d.levelScore);
    _g.ValueAt(o, 2) = Value::Int32(d.savedCubeNumber);
    // Each child is built into a local before its slot is looked up, so no ValueAt result is held
    // while CubeList or PageItems adds objects.
    uint32_t cubes = CubeList(d.cubes);
    _g.ValueAt(o, 1) = Value::Of(cubes);
    uint32_t items = PageItems(d.shopSelectedItems);
    _g.ValueAt(o, 3) = Value::Of(items);
}

uint32_t GraphBuilder::AdsWatched(const SaveDictionary<int32_t, bool>& d) {
    uint32_t pairs = kNone;
    uint32_t o = Dictionary(names::INT_BOOL_DICTIONARY, kIntComparer, names::INT_COMPARER,
                            names::INT_BOOL_PAIR_ARRAY, names::INT_BOOL_PAIR, d.version(),
                            d.hashSize(), d.Count(), pairs);
    uint32_t i = 0;
    for (const auto& entry : d) {
        uint32_t pair =
            Pair(kIntBoolPair, names::INT_BOOL_PAIR, Primitive("key", PrimitiveType::Int32),
                 Primitive("value", PrimitiveType::Boolean));
        _g.ValueAt(pair, 0) = Value::Int32(entry.key);
        _g.ValueAt(pair, 1) = Value::Boolean(entry.value);
        _g.ValueAt(pairs, i++) = Value::Of(pair);
    }
    return o;
}

void GraphBuilder::Build(const AnalyticsData& d) {
    const auto I = PrimitiveType::Int32, B = PrimitiveType::Boolean;
    uint32_t c = _g.AddClass(names::ANALYTICS_DATA, _game,
                             {{"_achievedNumbers", {BinaryType::PrimitiveArray, B, {}, -1}},
                              Primitive("playTime_1000", B),
                              Primitive("playTime_1800", B),
                              Primitive("playTime_2300", B),
                              SystemClass("_adsWatched", names::INT_BOOL_DICTIONARY),
                              Primitive("firstStartTimestamp", I),
                              Primitive("playTime", I),
                              Primitive("adsCount", I),
                              Primitive("lastRateUsTimestamp", I),
                              Primitive("rateUsLevel", I)});
    uint32_t o = _g.AddClassObject(c);
    _g.root = o;
    // The two nulls hold the places of _achievedNumbers at 0 and _adsWatched at 4, which keeps the
    // later values at their indexes. They stay when the record has no such collection and are
    // overwritten below otherwise.
    const Value values[] = {Value::Null(),
                            Value::Boolean(d.playTime_1000),
                            Value::Boolean(d.playTime_1800),
                            Value::Boolean(d.playTime_2300),
                            Value::Null(),
                            Value::Int32(d.firstStartTimestamp),
                            Value::Int32(d.playTime),
                            Value::Int32(d.adsCount),
                            Value::Int32(d.lastRateUsTimestamp),
                            Value::Int32(d.rateUsLevel)};
    for (uint32_t i = 0; i < std::size(values); ++i)
        _g.ValueAt(o, i) = values[i];
    if (const auto& achieved = SaveCodecAccess::AchievedNumbers(d)) {
        uint32_t array = _g.AddArray({BinaryType::Primitive, B, {}, -1},
                                     static_cast<uint32_t>(achieved->size()));
        for (uint32_t i = 0; i < achieved->size(); ++i) {
            _g.ValueAt(array, i) = Value::Boolean((*achieved)[i]);
        }
        _g.ValueAt(o, 0) = Value::Of(array);
    }
    if (const auto& ads = SaveCodecAccess::AdsWatched(d)) {
        uint32_t dictionary = AdsWatched(*ads);
        _g.ValueAt(o, 4) = Value::Of(dictionary);
    }
}

uint32_t GraphBuilder::SelectedItems(const SaveDictionary<Page, std::string>& d) {
    uint32_t pairs = kNone;
    uint32_t o = Dictionary(names::PAGE_STRING_DICTIONARY, kPageComparer, names::PAGE_COMPARER,
                            names::PAGE_STRING_PAIR_ARRAY, names::PAGE_STRING_PAIR, d.version(),
                            d.hashSize(), d.Count(), pairs);
    uint32_t i = 0;
    for (const auto& entry : d) {
        uint32_t pair =
            Pair(kPageStringPair, names::PAGE_STRING_PAIR, GameClass("key", names::PAGE, _game),
                 Typed("value", BinaryType::String));
        _g.ValueAt(pair, 0) = Value::Of(PageObject(entry.key));
        _g.ValueAt(pair, 1) = Value::Of(String(entry.value));
        _g.ValueAt(pairs, i++) = Value::Of(pair);
    }
    return o;
}

// Follows the pattern of Dictionary with plain strings in place of pairs. Its class belongs to the
// core library, so _core must be set before the call.
uint32_t GraphBuilder::BoughtItems(const StringHashSet& set) {
    bool hasElements = set.capacity() != 0;
    std::array<Member, 4> members = {
        Primitive("Version", PrimitiveType::Int32), SystemClass("Comparer", names::STRING_COMPARER),
        Primitive("Capacity", PrimitiveType::Int32), Typed("Elements", BinaryType::StringArray)};
    uint32_t c =
        _g.AddClass(names::STRING_HASH_SET, _core, std::span(members.data(), hasElements ? 4 : 3));
    uint32_t o = _g.AddClassObject(c);
    _g.ValueAt(o, 0) = Value::Int32(set.version());
    _g.ValueAt(o, 1) = Value::Of(Comparer(kStringComparer, names::STRING_COMPARER));
    _g.ValueAt(o, 2) = Value::Int32(set.capacity());
    if (hasElements) {
        // Sized by the item count and not by the capacity: capacity 7 with 3 items gives an array
        // of 3, while the Capacity slot still says 7.
        uint32_t array = _g.AddArray({BinaryType::String, PrimitiveType::None, {}, -1},
                                     static_cast<uint32_t>(set.Count()));
        uint32_t i = 0;
        set.ForEach([&](const std::string& item) {
            uint32_t s = String(item);
            _g.ValueAt(array, i++) = Value::Of(s);
        });
        _g.ValueAt(o, 3) = Value::Of(array);
    }
    return o;
}

// Keys go through the shared string table, so an item already added by SelectedItems or
// BoughtItems reuses that object. The integer is stored in the pair itself.
uint32_t GraphBuilder::ItemAdsWatched(const SaveDictionary<std::string, int32_t>& d) {
    uint32_t pairs = kNone;
    uint32_t o = Dictionary(names::STRING_INT_DICTIONARY, kStringComparer, names::STRING_COMPARER,
                            names::STRING_INT_PAIR_ARRAY, names::STRING_INT_PAIR, d.version(),
                            d.hashSize(), d.Count(), pairs);
    uint32_t i = 0;
    for (const auto& entry : d) {
        uint32_t pair =
            Pair(kStringIntPair, names::STRING_INT_PAIR, Typed("key", BinaryType::String),
                 Primitive("value", PrimitiveType::Int32));
        _g.ValueAt(pair, 0) = Value::Of(String(entry.key));
        _g.ValueAt(pair, 1) = Value::Int32(entry.value);
        _g.ValueAt(pairs, i++) = Value::Of(pair);
    }
    return o;
}

void GraphBuilder::Build(const ShopData& d) {
    // Comes before the class definition because the type of _boughtItems carries this index; with
    // _core still at -1 it would refer to no library.
    _core = _g.AddLibrary(names::CORE_LIBRARY);
    uint32_t c = _g.AddClass(names::SHOP_DATA, _game,
                             {SystemClass("_selectedItems", names::PAGE_STRING_DICTIONARY),
                              GameClass("_boughtItems", names::STRING_HASH_SET, _core),
                              SystemClass("_itemAdsWatched", names::STRING_INT_DICTIONARY)});
    uint32_t o = _g.AddClassObject(c);
    _g.root = o;
    // A collection missing from the record adds no objects, and its slot keeps what AddClassObject
    // put there.
    if (const auto& selected = SaveCodecAccess::SelectedItems(d)) {
        uint32_t v = SelectedItems(*selected);
        _g.ValueAt(o, 0) = Value::Of(v);
    }
    if (const auto& bought = SaveCodecAccess::BoughtItems(d)) {
        uint32_t v = BoughtItems(*bought);
        _g.ValueAt(o, 1) = Value::Of(v);
    }
    if (const auto& ads = SaveCodecAccess::ItemAdsWatched(d)) {
        uint32_t v = ItemAdsWatched(*ads);
        _g.ValueAt(o, 2) = Value::Of(v);
    }
}

}  // namespace

void SaveCodec::Encode(const SaveRecord& record, std::vector<uint8_t>& out) {
    // The graph and the string map are members of the codec, so it can encode one record at a
    // time, and the graph has to stay untouched until Write returns.
    GraphBuilder builder(_graph, _strings);
    // Resolved per alternative at compile time, so a type added to SaveRecord needs a Build
    // overload of its own.
    std::visit([&](const auto& r) { builder.Build(r); }, record);
    _writer.Write(_graph, out);
}

std::string_view SaveRecordClassName(const SaveRecord& record) {
    // Calls the template of the same name that takes the record type. Here r is a const reference,
    // and decay_t strips both parts to get the plain type.
    return std::visit(
        [](const auto& r) { return SaveRecordClassName<std::decay_t<decltype(r)>>(); }, record);
}

}  // namespace game
