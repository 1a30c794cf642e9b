#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "game/save/SaveRecord.h"

// One table per save record: every field's member name in the file, the C++ member, how it is
// stored and the value of a new record. The binary codec, the JSON codec and the checks of
// loaded records all walk these tables, so a field is added or changed here alone.
namespace game {

// How a member is stored in a save file, which also fixes the C++ type that holds it.
enum class SaveWire : uint8_t {
    Int32,
    Boolean,
    Single,
    BooleanArray,          // a primitive array of Boolean; null while absent
    CubeList,              // a generic list of CubeData
    PageItemDictionary,    // a dictionary from Shop.Page to Shop.AbstractItemData (values null)
    IntBoolDictionary,     // a dictionary from Int32 to Boolean; null while absent
    PageStringDictionary,  // a dictionary from Shop.Page to String; null while absent
    StringHashSet,         // a hash set of String; null while absent
    StringIntDictionary,   // a dictionary from String to Int32; null while absent
};

// Int32, Boolean and Single stand inline in their object's record; the others are objects of
// their own that the record refers to.
constexpr bool IsInlineWire(SaveWire wire) {
    return wire == SaveWire::Int32 || wire == SaveWire::Boolean || wire == SaveWire::Single;
}

template <SaveWire W>
struct SaveWireType;
template <>
struct SaveWireType<SaveWire::Int32> {
    using type = int32_t;
};
template <>
struct SaveWireType<SaveWire::Boolean> {
    using type = bool;
};
template <>
struct SaveWireType<SaveWire::Single> {
    using type = float;
};
template <>
struct SaveWireType<SaveWire::BooleanArray> {
    using type = std::optional<std::vector<bool>>;
};
template <>
struct SaveWireType<SaveWire::CubeList> {
    using type = SaveList<CubeData>;
};
template <>
struct SaveWireType<SaveWire::PageItemDictionary> {
    using type = SaveDictionary<Page, const AbstractItemData*>;
};
template <>
struct SaveWireType<SaveWire::IntBoolDictionary> {
    using type = std::optional<SaveDictionary<int32_t, bool>>;
};
template <>
struct SaveWireType<SaveWire::PageStringDictionary> {
    using type = std::optional<SaveDictionary<Page, std::string>>;
};
template <>
struct SaveWireType<SaveWire::StringHashSet> {
    using type = std::optional<StringHashSet>;
};
template <>
struct SaveWireType<SaveWire::StringIntDictionary> {
    using type = std::optional<SaveDictionary<std::string, int32_t>>;
};

// The values an Int32 field may hold once loaded; a file's value outside is held to the
// nearer end (logged). Counters never go below zero, and play adds to them only saturating.
struct SaveRange {
    int32_t least = INT32_MIN;
    int32_t most = INT32_MAX;
};
inline constexpr SaveRange SAVE_ANY{};
inline constexpr SaveRange SAVE_COUNT{0, INT32_MAX};
// Seconds, which play turns into a float and back: held where that stays exact enough.
inline constexpr SaveRange SAVE_SECONDS{0, 1'000'000'000};

// One row of a table. `fallback` is the new record's value of an inline field; a collection's
// is always "absent" (null) or, for a member that is not optional, empty. `range` bounds an
// Int32 field.
template <class R, SaveWire W>
struct SaveField {
    using Record = R;
    using Type = typename SaveWireType<W>::type;
    static constexpr SaveWire WIRE = W;

    std::string_view name;
    Type R::*member;
    std::conditional_t<IsInlineWire(W), Type, std::nullptr_t> fallback;
    SaveRange range{};
};

template <class R>
constexpr SaveField<R, SaveWire::Int32> Int32Field(std::string_view name, int32_t R::*member,
                                                   int32_t fallback, SaveRange range) {
    return {name, member, fallback, range};
}
template <class R>
constexpr SaveField<R, SaveWire::Boolean> BooleanField(std::string_view name, bool R::*member,
                                                       bool fallback) {
    return {name, member, fallback};
}
template <class R>
constexpr SaveField<R, SaveWire::Single> SingleField(std::string_view name, float R::*member,
                                                     float fallback) {
    return {name, member, fallback};
}
template <SaveWire W, class R>
constexpr SaveField<R, W> CollectionField(std::string_view name,
                                          typename SaveWireType<W>::type R::*member) {
    return {name, member, nullptr};
}

template <class Record>
struct SaveTable;

template <>
struct SaveTable<GameData> {
    static constexpr std::string_view CLASS_NAME = SaveClassTable::GAME_DATA;
    static constexpr auto FIELDS = std::tuple{
        Int32Field("level", &GameData::level, 0, SAVE_COUNT),
        Int32Field("coins", &GameData::coins, 0, SAVE_COUNT),
        Int32Field("highScore", &GameData::highScore, 0, SAVE_COUNT),
        Int32Field("gameStarts", &GameData::gameStarts, 0, SAVE_COUNT),
        BooleanField("rateUsWasMade", &GameData::rateUsWasMade, false),
        SingleField("rateUsTimestamp", &GameData::rateUsTimestamp, 0.0f),
        BooleanField("settingsVibration", &GameData::settingsVibration, true),
        BooleanField("settingsSounds", &GameData::settingsSounds, true),
        BooleanField("settingsMusic", &GameData::settingsMusic, true),
        Int32Field("itemBombs", &GameData::itemBombs, 0, SAVE_COUNT),
        Int32Field("itemHearts", &GameData::itemHearts, 0, SAVE_COUNT),
        BooleanField("show64", &GameData::show64, false),
        BooleanField("show128", &GameData::show128, false),
        BooleanField("show256", &GameData::show256, false),
        Int32Field("fireNumber", &GameData::fireNumber, 0, SAVE_COUNT),
        BooleanField("tosAccepted", &GameData::tosAccepted, false),
        BooleanField("inited", &GameData::inited, false),
        SingleField("timeOnLevel", &GameData::timeOnLevel, 0.0f),
    };
};

template <>
struct SaveTable<CubeData> {
    static constexpr std::string_view CLASS_NAME = SaveClassTable::CUBE_DATA;
    static constexpr auto FIELDS = std::tuple{
        // Any number: the snapshot's check drops a cube with none of the set's numbers.
        Int32Field("number", &CubeData::number, 0, SAVE_ANY),
        SingleField("x", &CubeData::x, 0.0f),
        SingleField("y", &CubeData::y, 0.0f),
        SingleField("z", &CubeData::z, 0.0f),
        SingleField("qX", &CubeData::qX, 0.0f),
        SingleField("qY", &CubeData::qY, 0.0f),
        SingleField("qZ", &CubeData::qZ, 0.0f),
        SingleField("qW", &CubeData::qW, 0.0f),
        SingleField("vx", &CubeData::vx, 0.0f),
        SingleField("vy", &CubeData::vy, 0.0f),
        SingleField("vz", &CubeData::vz, 0.0f),
        SingleField("rx", &CubeData::rx, 0.0f),
        SingleField("ry", &CubeData::ry, 0.0f),
        SingleField("rz", &CubeData::rz, 0.0f),
    };
};

template <>
struct SaveTable<LevelData> {
    static constexpr std::string_view CLASS_NAME = SaveClassTable::LEVEL_DATA;
    static constexpr auto FIELDS = std::tuple{
        Int32Field("levelScore", &LevelData::levelScore, 0, SAVE_COUNT),
        CollectionField<SaveWire::CubeList>("cubes", &LevelData::cubes),
        // Looked up in the cube set; one it lacks is ignored.
        Int32Field("savedCubeNumber", &LevelData::savedCubeNumber, 0, SAVE_ANY),
        CollectionField<SaveWire::PageItemDictionary>("shopSelectedItems",
                                                      &LevelData::shopSelectedItems),
    };
};

template <>
struct SaveTable<AnalyticsData> {
    static constexpr std::string_view CLASS_NAME = SaveClassTable::ANALYTICS_DATA;
    static constexpr auto FIELDS = std::tuple{
        CollectionField<SaveWire::BooleanArray>("_achievedNumbers",
                                                &AnalyticsData::_achievedNumbers),
        BooleanField("playTime_1000", &AnalyticsData::playTime_1000, false),
        BooleanField("playTime_1800", &AnalyticsData::playTime_1800, false),
        BooleanField("playTime_2300", &AnalyticsData::playTime_2300, false),
        CollectionField<SaveWire::IntBoolDictionary>("_adsWatched", &AnalyticsData::_adsWatched),
        Int32Field("firstStartTimestamp", &AnalyticsData::firstStartTimestamp, 0, SAVE_COUNT),
        Int32Field("playTime", &AnalyticsData::playTime, 0, SAVE_SECONDS),
        Int32Field("adsCount", &AnalyticsData::adsCount, 0, SAVE_COUNT),
        Int32Field("lastRateUsTimestamp", &AnalyticsData::lastRateUsTimestamp, 0, SAVE_COUNT),
        Int32Field("rateUsLevel", &AnalyticsData::rateUsLevel, 0, SAVE_COUNT),
    };
};

template <>
struct SaveTable<ShopData> {
    static constexpr std::string_view CLASS_NAME = SaveClassTable::SHOP_DATA;
    static constexpr auto FIELDS = std::tuple{
        CollectionField<SaveWire::PageStringDictionary>("_selectedItems",
                                                        &ShopData::_selectedItems),
        CollectionField<SaveWire::StringHashSet>("_boughtItems", &ShopData::_boughtItems),
        CollectionField<SaveWire::StringIntDictionary>("_itemAdsWatched",
                                                       &ShopData::_itemAdsWatched),
    };
};

// Calls f(field) for every row of R's table, in file order.
template <class R, class F>
constexpr void ForEachSaveField(F&& f) {
    std::apply([&](const auto&... field) { (f(field), ...); }, SaveTable<R>::FIELDS);
}

// Calls f(field) in file order while it returns true; false when one returned false.
template <class R, class F>
constexpr bool AllSaveFields(F&& f) {
    return std::apply([&](const auto&... field) { return (f(field) && ...); },
                      SaveTable<R>::FIELDS);
}

// A new record holds every inline field's fallback (checked here for the records that can be
// made at compile time; the tests check the others through their JSON).
template <class R>
constexpr bool NewRecordHoldsFallbacks() {
    R fresh{};
    bool same = true;
    ForEachSaveField<R>([&](const auto& field) {
        if constexpr (IsInlineWire(std::decay_t<decltype(field)>::WIRE)) {
            same = same && fresh.*field.member == field.fallback;
        }
    });
    return same;
}
static_assert(NewRecordHoldsFallbacks<GameData>());
static_assert(NewRecordHoldsFallbacks<CubeData>());

// The number of members of a plain record, found by brace-initialising it with ever more
// values: a member added to GameData or CubeData without a row fails to compile.
struct SaveAnyMember {
    template <class T>
    constexpr operator T() const;  // never defined: only used in unevaluated checks
};
template <class R, class... Members>
constexpr size_t SaveMemberCount() {
    if constexpr (requires { R{Members{}..., SaveAnyMember{}}; }) {
        return SaveMemberCount<R, Members..., SaveAnyMember>();
    } else {
        return sizeof...(Members);
    }
}
static_assert(SaveMemberCount<GameData>() ==
              std::tuple_size_v<decltype(SaveTable<GameData>::FIELDS)>);
static_assert(SaveMemberCount<CubeData>() ==
              std::tuple_size_v<decltype(SaveTable<CubeData>::FIELDS)>);

}  // namespace game
