/*
 * Spells out, at compile time, the .NET type and library names used in the save files. The game's
 * own classes appear under short names, while generic collections carry the full name of each type
 * argument, assembly included. Three macros supply the repeated pieces and adjacent string
 * literals join into one constant, so a change to a macro reaches each name built from it. The
 * strings are file content: altering one character alters what is written.
 */
#pragma once

#include <string_view>

// The class and library names the save files carry, as the game writes them. A reader compares
// class names without their assembly qualifications, so only these spellings are written while
// other qualifications still read.
namespace game::SaveClassTable {

// The same text as TWOFOLD_AC without its leading comma and space, so the two must be changed
// together.
inline constexpr std::string_view GAME_LIBRARY =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view CORE_LIBRARY =
    "System.Core, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

#define TWOFOLD_MS ", mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089"
#define TWOFOLD_AC ", Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"
#define TWOFOLD_GENERIC "System.Collections.Generic."

inline constexpr std::string_view GAME_DATA = "GameData";
inline constexpr std::string_view LEVEL_DATA = "LevelData";
inline constexpr std::string_view CUBE_DATA = "CubeData";
inline constexpr std::string_view CUBE_DATA_ARRAY = "CubeData[]";
inline constexpr std::string_view ANALYTICS_DATA = "AnalyticsData";
inline constexpr std::string_view SHOP_DATA = "Shop.ShopData";
inline constexpr std::string_view PAGE = "Shop.Page";
inline constexpr std::string_view SHOP_ITEM = "Shop.AbstractItemData";

// The number after the backtick is the count of type arguments, and each argument sits in its own
// inner brackets.
inline constexpr std::string_view CUBE_LIST = TWOFOLD_GENERIC "List`1[[CubeData" TWOFOLD_AC "]]";

inline constexpr std::string_view PAGE_ITEM_DICTIONARY =
    TWOFOLD_GENERIC "Dictionary`2[[Shop.Page" TWOFOLD_AC "],[Shop.AbstractItemData" TWOFOLD_AC "]]";
inline constexpr std::string_view PAGE_ITEM_PAIR = TWOFOLD_GENERIC
    "KeyValuePair`2[[Shop.Page" TWOFOLD_AC "],[Shop.AbstractItemData" TWOFOLD_AC "]]";
// An array's name is its element's name plus []. The pair's text is repeated because a string_view
// constant cannot take part in literal joining, so it must stay equal to PAGE_ITEM_PAIR; the other
// pair arrays follow the same rule.
inline constexpr std::string_view PAGE_ITEM_PAIR_ARRAY =
    TWOFOLD_GENERIC "KeyValuePair`2[[Shop.Page" TWOFOLD_AC "],[Shop.AbstractItemData" TWOFOLD_AC
                    "]]"
                    "[]";
inline constexpr std::string_view INT_BOOL_DICTIONARY =
    TWOFOLD_GENERIC "Dictionary`2[[System.Int32" TWOFOLD_MS "],[System.Boolean" TWOFOLD_MS "]]";
inline constexpr std::string_view INT_BOOL_PAIR =
    TWOFOLD_GENERIC "KeyValuePair`2[[System.Int32" TWOFOLD_MS "],[System.Boolean" TWOFOLD_MS "]]";
inline constexpr std::string_view INT_BOOL_PAIR_ARRAY =
    TWOFOLD_GENERIC "KeyValuePair`2[[System.Int32" TWOFOLD_MS "],[System.Boolean" TWOFOLD_MS
                    "]]"
                    "[]";
inline constexpr std::string_view PAGE_STRING_DICTIONARY =
    TWOFOLD_GENERIC "Dictionary`2[[Shop.Page" TWOFOLD_AC "],[System.String" TWOFOLD_MS "]]";
inline constexpr std::string_view PAGE_STRING_PAIR =
    TWOFOLD_GENERIC "KeyValuePair`2[[Shop.Page" TWOFOLD_AC "],[System.String" TWOFOLD_MS "]]";
inline constexpr std::string_view PAGE_STRING_PAIR_ARRAY =
    TWOFOLD_GENERIC "KeyValuePair`2[[Shop.Page" TWOFOLD_AC "],[System.String" TWOFOLD_MS
                    "]]"
                    "[]";
inline constexpr std::string_view STRING_INT_DICTIONARY =
    TWOFOLD_GENERIC "Dictionary`2[[System.String" TWOFOLD_MS "],[System.Int32" TWOFOLD_MS "]]";
inline constexpr std::string_view STRING_INT_PAIR =
    TWOFOLD_GENERIC "KeyValuePair`2[[System.String" TWOFOLD_MS "],[System.Int32" TWOFOLD_MS "]]";
inline constexpr std::string_view STRING_INT_PAIR_ARRAY =
    TWOFOLD_GENERIC "KeyValuePair`2[[System.String" TWOFOLD_MS "],[System.Int32" TWOFOLD_MS
                    "]]"
                    "[]";
inline constexpr std::string_view STRING_HASH_SET =
    TWOFOLD_GENERIC "HashSet`1[[System.String" TWOFOLD_MS "]]";

// Integer and string keys share one generic comparer class while the Page enum has another, so the
// comparer's name has to be chosen by key type.
inline constexpr std::string_view INT_COMPARER =
    TWOFOLD_GENERIC "GenericEqualityComparer`1[[System.Int32" TWOFOLD_MS "]]";
inline constexpr std::string_view STRING_COMPARER =
    TWOFOLD_GENERIC "GenericEqualityComparer`1[[System.String" TWOFOLD_MS "]]";
inline constexpr std::string_view PAGE_COMPARER =
    TWOFOLD_GENERIC "EnumEqualityComparer`1[[Shop.Page" TWOFOLD_AC "]]";

#undef TWOFOLD_MS
#undef TWOFOLD_AC
#undef TWOFOLD_GENERIC

// Whether a class of that name may appear in a save file (assembly names are not compared).
bool IsKnownClass(std::string_view name);

}  // namespace game::SaveClassTable
