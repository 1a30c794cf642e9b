/*
 * Prepares the parts of a save stream that are the same for every object of a class: its name,
 * member names, member types and library, already encoded as MS-NRBF bytes. Build fills one table
 * of these shapes, taking the record classes from their field tables and spelling out the
 * collection classes by hand. The table is made on first request and shared read-only afterwards.
 * Member order here is the order in which values must follow in the stream, so changing it changes
 * the format.
 */
#include "game/save/SaveWireForms.h"

#include <initializer_list>

namespace game::SaveWireForms {

namespace {

using nrbf::BinaryType;
using nrbf::PrimitiveType;
using nrbf::RecordType;
namespace names = SaveClassTable;

// Holds only a view of the name, which must stay alive until MakeShape has copied it into the
// bytes.
struct NamedMember {
    std::string_view name;
    MemberType type;
};

// A growing buffer with the few encodings a class description needs.
class Bytes {
public:
    std::vector<uint8_t> out;

    void Byte(uint8_t b) { out.push_back(b); }
    // Lowest byte first, whatever the machine's own order: 258 becomes 02 01 00 00. The cast to
    // unsigned keeps the shifts plain for negative values, so -1 becomes four FF bytes.
    void Int32(int32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    }
    // Prefixes the text with its length in bytes, seven bits at a time from the low end, with the
    // top bit set while more follow. A length of 200 gives C8 01: 72 with the top bit, then 1. The
    // loop tests at its end so that an empty text still writes its single zero byte.
    void String(std::string_view text) {
        auto length = static_cast<uint32_t>(text.size());
        do {
            uint8_t b = length & 0x7F;
            length >>= 7;
            if (length) b |= 0x80;
            out.push_back(b);
        } while (length);
        out.insert(out.end(), text.begin(), text.end());
    }
    // Writes what a type needs beyond its one-byte tag: the primitive's code, a class name, or a
    // class name and library id. Strings and string arrays have nothing to add, and a stray byte
    // for them would shift all that follows.
    void TypeInfo(const MemberType& type) {
        switch (type.binary) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                Byte(static_cast<uint8_t>(type.primitive));
                break;
            case BinaryType::SystemClass:
                String(type.className);
                break;
            case BinaryType::Class:
                String(type.className);
                Int32(type.library);
                break;
            default:
                break;
        }
    }
};

// The library decides the form: without one the class is a system class and its bytes end after
// the types, with one the library id closes them. The record type is kept beside the bytes because
// the object id, which differs for each object, stands between it and the name in the stream.
Shape MakeShape(std::string_view name, std::vector<NamedMember> members, int32_t library) {
    Shape shape;
    shape.type = library == NO_LIBRARY ? RecordType::SystemClassWithMembersAndTypes
                                       : RecordType::ClassWithMembersAndTypes;
    Bytes b;
    b.String(name);
    b.Int32(static_cast<int32_t>(members.size()));
    // Three separate passes, since the format groups all names, then all type tags, then all extra
    // type information. Merging them would interleave the groups and make the description
    // unreadable.
    for (const NamedMember& m : members)
        b.String(m.name);
    for (const NamedMember& m : members)
        b.Byte(static_cast<uint8_t>(m.type.binary));
    for (const NamedMember& m : members)
        b.TypeInfo(m.type);
    if (library != NO_LIBRARY) b.Int32(library);
    shape.bytes = std::move(b.out);
    return shape;
}

// Derives a game class's shape from its field table, so a field added there appears here in the
// same position.
template <class R>
Shape RecordShape() {
    std::vector<NamedMember> members;
    ForEachSaveField<R>([&](const auto& field) {
        // WIRE is read through the field's type because the reference parameter itself cannot be
        // used as a constant.
        members.push_back({field.name, MemberTypeOf(std::decay_t<decltype(field)>::WIRE)});
    });
    return MakeShape(SaveTable<R>::CLASS_NAME, std::move(members), GAME_LIBRARY_ID);
}

// The type of a dictionary's key or value as a member of its pair. Numbers and flags are
// primitives, while pages and items are classes of the game and so carry its library id.
MemberType SlotType(Slot slot) {
    switch (slot) {
        case Slot::Int32:
            return PrimitiveMember(PrimitiveType::Int32);
        case Slot::Boolean:
            return PrimitiveMember(PrimitiveType::Boolean);
        case Slot::Page:
            return {BinaryType::Class, PrimitiveType::None, names::PAGE, GAME_LIBRARY_ID};
        case Slot::String:
            return {BinaryType::String, PrimitiveType::None, {}, NO_LIBRARY};
        case Slot::Item:
            return {BinaryType::Class, PrimitiveType::None, names::SHOP_ITEM, GAME_LIBRARY_ID};
    }
    return {};
}

// The element type as an array record states it: the tag directly followed by its extra
// information, with no names or count.
std::vector<uint8_t> ElementType(const MemberType& type) {
    Bytes b;
    b.Byte(static_cast<uint8_t>(type.binary));
    b.TypeInfo(type);
    return std::move(b.out);
}

Shapes Build() {
    Shapes s;
    s.records[0] = RecordShape<GameData>();
    s.records[1] = RecordShape<LevelData>();
    s.records[2] = RecordShape<AnalyticsData>();
    s.records[3] = RecordShape<ShopData>();
    s.cube = RecordShape<CubeData>();
    // .NET serializes an enum value as a class with the single member value__, hence a class shape
    // around one integer.
    s.page = MakeShape(names::PAGE, {{"value__", PrimitiveMember(PrimitiveType::Int32)}},
                       GAME_LIBRARY_ID);
    const MemberType int32 = PrimitiveMember(PrimitiveType::Int32);
    // The list is a system class, but its backing array is typed by a game class. The library id
    // therefore belongs to the _items member and not to the end of the shape.
    s.cubeList = MakeShape(
        names::CUBE_LIST,
        {{"_items",
          {BinaryType::Class, PrimitiveType::None, names::CUBE_DATA_ARRAY, GAME_LIBRARY_ID}},
         {"_size", int32},
         {"_version", int32}},
        NO_LIBRARY);
    const MemberType stringComparer = {BinaryType::SystemClass, PrimitiveType::None,
                                       ComparerName(Comparer::String), NO_LIBRARY};
    std::vector<NamedMember> set = {
        {"Version", int32}, {"Comparer", stringComparer}, {"Capacity", int32}};
    // Index 0 is the form without Elements and index 1 the form with it. MakeShape takes the
    // members by value, so the same vector can be extended for the second form.
    s.hashSet[0] = MakeShape(names::STRING_HASH_SET, set, CORE_LIBRARY_ID);
    set.push_back({"Elements", {BinaryType::StringArray, PrimitiveType::None, {}, NO_LIBRARY}});
    s.hashSet[1] = MakeShape(names::STRING_HASH_SET, set, CORE_LIBRARY_ID);
    // The form's index selects the matching entry in dictionary, pair and pairSlots, so the
    // indexes must be distinct and within those arrays.
    for (const DictionaryForm* form :
         {&PAGE_ITEM_FORM, &INT_BOOL_FORM, &PAGE_STRING_FORM, &STRING_INT_FORM}) {
        const MemberType comparer = {BinaryType::SystemClass, PrimitiveType::None,
                                     ComparerName(form->comparer), NO_LIBRARY};
        std::vector<NamedMember> members = {
            {"Version", int32}, {"Comparer", comparer}, {"HashSize", int32}};
        s.dictionary[form->index][0] = MakeShape(form->className, members, NO_LIBRARY);
        members.push_back(
            {"KeyValuePairs",
             {BinaryType::SystemClass, PrimitiveType::None, form->pairArrayName, NO_LIBRARY}});
        s.dictionary[form->index][1] = MakeShape(form->className, members, NO_LIBRARY);
        s.pair[form->index] =
            MakeShape(form->pairName,
                      {{"key", SlotType(form->key)}, {"value", SlotType(form->value)}}, NO_LIBRARY);
        s.pairSlots[form->index] =
            ElementType({BinaryType::SystemClass, PrimitiveType::None, form->pairName, NO_LIBRARY});
    }
    // A comparer has no members, so its shape is just the name and a zero count. The enum value is
    // the array index.
    for (Comparer c : {Comparer::Int32, Comparer::String, Comparer::Page}) {
        s.comparer[static_cast<int>(c)] = MakeShape(ComparerName(c), {}, NO_LIBRARY);
    }
    s.cubeSlots =
        ElementType({BinaryType::Class, PrimitiveType::None, names::CUBE_DATA, GAME_LIBRARY_ID});
    return s;
}

}  // namespace

// Maps a field's wire kind to the type its class declares for it. The collections here are system
// classes apart from the hash set, and the class name is a view into the class table, not a copy.
MemberType MemberTypeOf(SaveWire wire) {
    auto systemClass = [](std::string_view name) {
        return MemberType{BinaryType::SystemClass, PrimitiveType::None, name, NO_LIBRARY};
    };
    switch (wire) {
        case SaveWire::Int32:
            return PrimitiveMember(PrimitiveType::Int32);
        case SaveWire::Boolean:
            return PrimitiveMember(PrimitiveType::Boolean);
        case SaveWire::Single:
            return PrimitiveMember(PrimitiveType::Single);
        case SaveWire::BooleanArray:
            return {BinaryType::PrimitiveArray, PrimitiveType::Boolean, {}, NO_LIBRARY};
        case SaveWire::CubeList:
            return systemClass(names::CUBE_LIST);
        case SaveWire::PageItemDictionary:
            return systemClass(names::PAGE_ITEM_DICTIONARY);
        case SaveWire::IntBoolDictionary:
            return systemClass(names::INT_BOOL_DICTIONARY);
        case SaveWire::PageStringDictionary:
            return systemClass(names::PAGE_STRING_DICTIONARY);
        case SaveWire::StringHashSet:
            // The hash set lives in the core library, so it is a class of a library.
            return {BinaryType::Class, PrimitiveType::None, names::STRING_HASH_SET,
                    CORE_LIBRARY_ID};
        case SaveWire::StringIntDictionary:
            return systemClass(names::STRING_INT_DICTIONARY);
    }
    // Reached only by a value outside the enum, which yields a default member type.
    return {};
}

std::string_view ComparerName(Comparer comparer) {
    switch (comparer) {
        case Comparer::Int32:
            return names::INT_COMPARER;
        case Comparer::String:
            return names::STRING_COMPARER;
        case Comparer::Page:
            return names::PAGE_COMPARER;
    }
    return {};
}

const Shapes& ShapesOf() {
    // Built on the first call, with initialization guarded by the language if several threads
    // arrive together. Later calls return the same object, so callers may keep the reference.
    static const Shapes shapes = Build();
    return shapes;
}

}  // namespace game::SaveWireForms
