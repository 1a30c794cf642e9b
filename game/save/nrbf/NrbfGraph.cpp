/*
 * Builds the flat pools of an object graph and compares type names. The Add methods append to a
 * pool and hand back an index; a class finds its members, and an object its values, by a first
 * index and a count, so those runs must stay contiguous and nothing may be erased from the middle
 * of a pool. Appending can move a pool's storage, so callers should hold indexes across an Add,
 * not references.
 */
#include "game/save/nrbf/NrbfGraph.h"

#include <bit>

namespace game::nrbf {

Value Value::Int32(int32_t v) {
    // Going through uint32_t keeps the upper half of `bits` zero for negative numbers: -1 is
    // stored as 0xFFFFFFFF, not as 64 set bits.
    return {static_cast<uint32_t>(v), 0, ValueKind::Primitive, PrimitiveType::Int32};
}

Value Value::Boolean(bool v) {
    return {v ? 1u : 0u, 0, ValueKind::Primitive, PrimitiveType::Boolean};
}

Value Value::Single(float v) {
    return {std::bit_cast<uint32_t>(v), 0, ValueKind::Primitive, PrimitiveType::Single};
}

float Value::AsSingle() const {
    return std::bit_cast<float>(static_cast<uint32_t>(bits));
}

void Graph::Clear() {
    libraries.clear();
    classes.clear();
    members.clear();
    objects.clear();
    values.clear();
    root = 0;
}

int32_t Graph::AddLibrary(std::string_view name) {
    for (size_t i = 0; i < libraries.size(); ++i) {
        if (libraries[i] == name) return static_cast<int32_t>(i);
    }
    libraries.push_back(name);
    return static_cast<int32_t>(libraries.size() - 1);
}

// `list` must not view this graph's own `members`, since the insert may move them while it copies.
uint32_t Graph::AddClass(std::string_view name, int32_t library, std::span<const Member> list) {
    ClassInfo info;
    info.name = name;
    info.library = library;
    info.firstMember = static_cast<uint32_t>(members.size());
    info.memberCount = static_cast<uint32_t>(list.size());
    members.insert(members.end(), list.begin(), list.end());
    classes.push_back(info);
    return static_cast<uint32_t>(classes.size() - 1);
}

uint32_t Graph::AddClassObject(uint32_t classIndex, bool valueType) {
    Object object;
    object.kind = ObjectKind::Class;
    object.valueType = valueType;
    object.classIndex = classIndex;
    // The whole run of values is reserved at once, so objects added while this one is being filled
    // get their runs behind it.
    object.firstValue = static_cast<uint32_t>(values.size());
    object.valueCount = classes[classIndex].memberCount;
    values.resize(values.size() + object.valueCount);
    objects.push_back(object);
    return static_cast<uint32_t>(objects.size() - 1);
}

uint32_t Graph::AddString(std::string_view text) {
    Object object;
    object.kind = ObjectKind::String;
    object.text = text;
    objects.push_back(object);
    return static_cast<uint32_t>(objects.size() - 1);
}

uint32_t Graph::AddArray(const TypeInfo& elementType, uint32_t length) {
    Object object;
    object.kind = ObjectKind::Array;
    object.elementType = elementType;
    object.firstValue = static_cast<uint32_t>(values.size());
    object.valueCount = length;
    values.resize(values.size() + length);
    objects.push_back(object);
    return static_cast<uint32_t>(objects.size() - 1);
}

int Graph::FindMember(const ClassInfo& info, std::string_view name) const {
    for (uint32_t i = 0; i < info.memberCount; ++i) {
        if (members[info.firstMember + i].name == name) return static_cast<int>(i);
    }
    return -1;
}

namespace {

// Yields the characters of a type name with its assembly qualifications left out. A comma
// at bracket depth 0 or at an even depth (inside one generic argument) starts a qualification
// that runs to the bracket closing that depth; commas at odd depths separate arguments.
class TypeNameCursor {
public:
    explicit TypeNameCursor(std::string_view text) : _text(text) {}

    // Next kept character, or -1 at the end.
    int Next() {
        while (_at < _text.size()) {
            char c = _text[_at];
            // In "D[[A, x],[B, y]]" the commas after A and B stand at depth 2 and start
            // qualifications, while the one between the arguments stands at depth 1 and is kept,
            // which yields "D[[A],[B]]".
            if (c == ',' && _depth % 2 == 0) {
                SkipQualification();
                continue;
            }
            ++_at;
            if (c == '[') ++_depth;
            if (c == ']' && _depth > 0) --_depth;
            // The cast keeps bytes from 0x80 up positive, so none of them can be taken for the -1
            // that marks the end.
            return static_cast<unsigned char>(c);
        }
        return -1;
    }

private:
    void SkipQualification() {
        int nested = 0;
        while (_at < _text.size()) {
            char c = _text[_at];
            if (c == '[') ++nested;
            if (c == ']') {
                if (nested == 0) return;  // the bracket closing this argument stays
                --nested;
            }
            ++_at;
        }
    }

    std::string_view _text;
    size_t _at = 0;
    int _depth = 0;
};

}  // namespace

bool SameTypeName(std::string_view a, std::string_view b) {
    TypeNameCursor left(a), right(b);
    // Spaces after the separating commas are not part of any name.
    auto next = [](TypeNameCursor& cursor) {
        int c = cursor.Next();
        while (c == ' ')
            c = cursor.Next();
        return c;
    };
    for (;;) {
        int x = next(left), y = next(right);
        // When one name ends first, its -1 differs from the other's character, so a mere prefix
        // does not match.
        if (x != y) return false;
        if (x < 0) return true;
    }
}

}  // namespace game::nrbf
