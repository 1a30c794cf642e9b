#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "game/save/SaveFieldTable.h"
#include "game/save/nrbf/NrbfFormat.h"

// How the save records map onto MS-NRBF records, shared by the codec's writer and readers:
// the member type of every stored field, the forms of the dictionaries, and the bytes of every
// class record the game writes, built once from the field tables.
namespace game::SaveWireForms {

// The ids the game's writer gives its libraries: the root object takes 1, the game's library 2
// and, in shop files, the core library (home of the hash set) 3.
inline constexpr int32_t GAME_LIBRARY_ID = 2;
inline constexpr int32_t CORE_LIBRARY_ID = 3;
inline constexpr int32_t NO_LIBRARY = -1;  // classes of the core runtime have no record

// A member's type in a class record.
struct MemberType {
    nrbf::BinaryType binary = nrbf::BinaryType::Primitive;
    nrbf::PrimitiveType primitive = nrbf::PrimitiveType::None;
    std::string_view className;
    int32_t library = NO_LIBRARY;
};

constexpr MemberType PrimitiveMember(nrbf::PrimitiveType type) {
    return {nrbf::BinaryType::Primitive, type, {}, NO_LIBRARY};
}

// Equality comparers, one object per kind and stream.
enum class Comparer : uint8_t { Int32, String, Page };
inline constexpr int COMPARER_COUNT = 3;

// What a dictionary's key or value holds.
enum class Slot : uint8_t { Int32, Boolean, Page, String, Item };

struct DictionaryForm {
    int index;  // 0 to DICTIONARY_FORM_COUNT - 1
    std::string_view className;
    std::string_view pairName;
    std::string_view pairArrayName;
    Comparer comparer;
    Slot key;
    Slot value;
};
inline constexpr int DICTIONARY_FORM_COUNT = 4;

inline constexpr DictionaryForm PAGE_ITEM_FORM = {0,
                                                  SaveClassTable::PAGE_ITEM_DICTIONARY,
                                                  SaveClassTable::PAGE_ITEM_PAIR,
                                                  SaveClassTable::PAGE_ITEM_PAIR_ARRAY,
                                                  Comparer::Page,
                                                  Slot::Page,
                                                  Slot::Item};
inline constexpr DictionaryForm INT_BOOL_FORM = {1,
                                                 SaveClassTable::INT_BOOL_DICTIONARY,
                                                 SaveClassTable::INT_BOOL_PAIR,
                                                 SaveClassTable::INT_BOOL_PAIR_ARRAY,
                                                 Comparer::Int32,
                                                 Slot::Int32,
                                                 Slot::Boolean};
inline constexpr DictionaryForm PAGE_STRING_FORM = {2,
                                                    SaveClassTable::PAGE_STRING_DICTIONARY,
                                                    SaveClassTable::PAGE_STRING_PAIR,
                                                    SaveClassTable::PAGE_STRING_PAIR_ARRAY,
                                                    Comparer::Page,
                                                    Slot::Page,
                                                    Slot::String};
inline constexpr DictionaryForm STRING_INT_FORM = {3,
                                                   SaveClassTable::STRING_INT_DICTIONARY,
                                                   SaveClassTable::STRING_INT_PAIR,
                                                   SaveClassTable::STRING_INT_PAIR_ARRAY,
                                                   Comparer::String,
                                                   Slot::String,
                                                   Slot::Int32};

template <SaveWire W>
constexpr const DictionaryForm& DictionaryFormOf() {
    if constexpr (W == SaveWire::PageItemDictionary) return PAGE_ITEM_FORM;
    if constexpr (W == SaveWire::IntBoolDictionary) return INT_BOOL_FORM;
    if constexpr (W == SaveWire::PageStringDictionary) return PAGE_STRING_FORM;
    if constexpr (W == SaveWire::StringIntDictionary) return STRING_INT_FORM;
}

constexpr bool IsDictionaryWire(SaveWire wire) {
    return wire == SaveWire::PageItemDictionary || wire == SaveWire::IntBoolDictionary ||
           wire == SaveWire::PageStringDictionary || wire == SaveWire::StringIntDictionary;
}

// The index of a record class among SaveRecord's alternatives.
template <class R>
inline constexpr size_t RECORD_INDEX = std::is_same_v<R, GameData>        ? 0
                                       : std::is_same_v<R, LevelData>     ? 1
                                       : std::is_same_v<R, AnalyticsData> ? 2
                                                                          : 3;
static_assert(
    std::is_same_v<std::variant_alternative_t<RECORD_INDEX<ShopData>, SaveRecord>, ShopData>);

// The member type a field is stored with.
MemberType MemberTypeOf(SaveWire wire);

// A class record as the game writes it: its record type, then (after the object id) `bytes`:
// the class name, member count, member names, member types, their extra information and,
// for a class of a library, the library id.
struct Shape {
    nrbf::RecordType type = nrbf::RecordType::SystemClassWithMembersAndTypes;
    std::vector<uint8_t> bytes;
};

struct Shapes {
    Shape records[4];  // the roots, in the order of SaveRecord's alternatives
    Shape cube;
    Shape page;
    Shape cubeList;
    Shape hashSet[2];                            // without, with Elements
    Shape dictionary[DICTIONARY_FORM_COUNT][2];  // without, with KeyValuePairs
    Shape pair[DICTIONARY_FORM_COUNT];
    Shape comparer[COMPARER_COUNT];
    // The element type of an array record (after its lengths): a list's CubeData slots and each
    // dictionary form's pairs.
    std::vector<uint8_t> cubeSlots;
    std::vector<uint8_t> pairSlots[DICTIONARY_FORM_COUNT];
};

// Built on first use.
const Shapes& ShapesOf();

std::string_view ComparerName(Comparer comparer);

}  // namespace game::SaveWireForms
