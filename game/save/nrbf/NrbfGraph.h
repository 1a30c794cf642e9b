#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "game/save/nrbf/NrbfFormat.h"

namespace game::nrbf {

// What a member or an array element holds, as the stream's member type information says.
struct TypeInfo {
    BinaryType binaryType = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::None;  // Primitive and PrimitiveArray
    std::string_view className;                     // SystemClass and Class
    int32_t library = -1;                           // Class: index into Graph::libraries
};

struct Member {
    std::string_view name;
    TypeInfo type;
};

struct ClassInfo {
    std::string_view name;
    int32_t library = -1;  // -1: a class of the core library, which has no library record
    uint32_t firstMember = 0;
    uint32_t memberCount = 0;
    bool hasTypes = true;  // false when the record carried member names only
};

enum class ValueKind : uint8_t { Null, Primitive, Object };

// A member or element value: a primitive (raw little-endian bits), a null, or an object.
struct Value {
    uint64_t bits = 0;
    uint32_t object = 0;  // index into Graph::objects
    ValueKind kind = ValueKind::Null;
    PrimitiveType primitive = PrimitiveType::None;

    static Value Null() { return {}; }
    static Value Of(uint32_t object) { return {0, object, ValueKind::Object, PrimitiveType::None}; }
    static Value Int32(int32_t v);
    static Value Boolean(bool v);
    static Value Single(float v);

    bool IsPrimitive(PrimitiveType type) const {
        return kind == ValueKind::Primitive && primitive == type;
    }
    int32_t AsInt32() const { return static_cast<int32_t>(static_cast<uint32_t>(bits)); }
    bool AsBoolean() const { return bits != 0; }
    float AsSingle() const;
};

enum class ObjectKind : uint8_t { Class, String, Array };

struct Object {
    ObjectKind kind = ObjectKind::Class;
    // Written inline where it is used, under a negative id, never referred to (value types).
    bool valueType = false;
    uint32_t classIndex = 0;  // Class
    uint32_t firstValue = 0;  // Class members or Array elements
    uint32_t valueCount = 0;
    std::string_view text;  // String
    TypeInfo elementType;   // Array
    BinaryArrayType arrayType = BinaryArrayType::Single;
    int32_t rank = 1;  // Array: elements of every rank are kept in one flat run
    int32_t id = 0;    // the id it carried in the stream it was read from
};

// One object graph of a stream, held in flat pools. Text is viewed, never copied: a graph read
// from bytes lives no longer than those bytes, one built for writing no longer than its record.
class Graph {
public:
    std::vector<std::string_view> libraries;
    std::vector<ClassInfo> classes;
    std::vector<Member> members;
    std::vector<Object> objects;
    std::vector<Value> values;
    uint32_t root = 0;

    void Clear();

    int32_t AddLibrary(std::string_view name);  // an existing index when the name is known
    uint32_t AddClass(std::string_view name, int32_t library, std::span<const Member> members);
    uint32_t AddClass(std::string_view name, int32_t library, std::initializer_list<Member> list) {
        return AddClass(name, library, std::span<const Member>(list.begin(), list.size()));
    }
    // A class instance whose member values all start null.
    uint32_t AddClassObject(uint32_t classIndex, bool valueType = false);
    uint32_t AddString(std::string_view text);
    // A single-dimension array whose elements all start null.
    uint32_t AddArray(const TypeInfo& elementType, uint32_t length);

    const ClassInfo& ClassOf(const Object& object) const { return classes[object.classIndex]; }
    std::span<const Member> MembersOf(const ClassInfo& info) const {
        return {members.data() + info.firstMember, info.memberCount};
    }
    std::span<const Value> ValuesOf(const Object& object) const {
        return {values.data() + object.firstValue, object.valueCount};
    }
    Value& ValueAt(uint32_t object, uint32_t index) {
        return values[objects[object].firstValue + index];
    }
    // Index of the member with that name, or -1.
    int FindMember(const ClassInfo& info, std::string_view name) const;
};

// Whether two type names are equal once every assembly qualification is removed from them:
// "List`1[[CubeData, Assembly-CSharp, Version=0.0.0.0]]" matches "List`1[[CubeData]]".
bool SameTypeName(std::string_view a, std::string_view b);

}  // namespace game::nrbf
