/*
 * Parses one MS-NRBF stream into a flat Graph in a single forward pass, then ties up its
 * references. Run takes the header and the top-level records; class and array records fill their
 * values through ReadValueRecord, which goes back to ReadObjectRecord for nested ones. A reference
 * may point to an object further on, so it stays a marked id until Resolve, and CheckCycles walks
 * the graph after that. A false return travels straight up to Reader::Read, which empties the
 * graph. The id tables and walk buffers belong to the Reader, so it can handle only one stream at
 * a time.
 */
#include "game/save/nrbf/NrbfReader.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Core.h"

namespace game::nrbf {

namespace {

constexpr int32_t kNoLibrary = -1;
// Marks a value that still holds a stream id instead of an object index; Value::Of leaves None
// there, which is how Resolve tells the two apart.
constexpr PrimitiveType kUnresolved = PrimitiveType::Null;

// Refuses 0, 4 and everything above 16, so a byte is cast to PrimitiveType only after it has
// passed this test.
bool IsValidPrimitive(uint8_t code) {
    return (code >= 1 && code <= 3) || (code >= 5 && code <= 16);
}

}  // namespace

// One run of the reader over one stream.
class ReaderPass {
public:
    ReaderPass(Reader& reader, std::span<const uint8_t> bytes, Graph& graph, std::string& error)
        : _r(reader), _bytes(bytes), _graph(graph), _error(error) {
        // Slots of arrays are the one thing a few bytes can ask many of (a null run covers
        // any count): their sum is held to a small multiple of the stream's size.
        _slotBudget = 2 * static_cast<uint64_t>(bytes.size()) + 64;
    }

    bool Run();

private:
    // `_at` never passes the end, because each read checks the bytes left before it moves;
    // otherwise this subtraction would wrap to a huge number.
    size_t Left() const { return _bytes.size() - _at; }

    bool Fail(std::string_view what) {
        // Only the first failure is recorded, with the position reached at that moment. The result
        // is always false, so callers can return it directly.
        if (_error.empty()) {
            _error.assign(what);
            _error += " at byte ";
            _error += std::to_string(_at);
        }
        return false;
    }

    bool ReadByte(uint8_t& out) {
        if (Left() < 1) return Fail("stream ends early");
        out = _bytes[_at++];
        return true;
    }

    bool ReadInt32(int32_t& out) {
        if (Left() < 4) return Fail("stream ends early");
        uint32_t v = 0;
        // Put together byte by byte, lowest first, so the result does not depend on the machine's
        // byte order: 01 02 00 00 gives 513.
        for (int i = 0; i < 4; ++i)
            v |= static_cast<uint32_t>(_bytes[_at + i]) << (8 * i);
        _at += 4;
        out = static_cast<int32_t>(v);
        return true;
    }

    bool ReadCount(int32_t& out, std::string_view what) {
        if (!ReadInt32(out)) return false;
        if (out < 0) return Fail(std::string(what) + " is negative");
        return true;
    }

    bool ReadString(std::string_view& out) {
        uint32_t length = 0;
        // The length comes in groups of seven bits, lowest first, and the top bit of a byte says
        // that another follows: AC 02 gives 44 + (2 << 7) = 300.
        for (int shift = 0;; shift += 7) {
            uint8_t b = 0;
            if (!ReadByte(b)) return false;
            // The fifth byte may add only three bits, which with the 28 before it makes 31, so a
            // length stays within the range of a positive int32.
            if (shift == 28 && (b & 0xF8) != 0) return Fail("string length out of range");
            length |= static_cast<uint32_t>(b & 0x7F) << shift;
            if ((b & 0x80) == 0) break;
            if (shift == 28) return Fail("string length out of range");
        }
        if (length > Left()) return Fail("string longer than the bytes left");
        out = std::string_view(reinterpret_cast<const char*>(_bytes.data() + _at), length);
        _at += length;
        return true;
    }

    bool ReadPrimitive(PrimitiveType type, Value& out) {
        out = Value{};
        out.kind = ValueKind::Primitive;
        out.primitive = type;
        // A char has no fixed size: its one to four UTF-8 bytes are packed with the first byte
        // highest, unlike the little-endian numbers below. The bytes C3 A9 become 0xC3A9.
        if (type == PrimitiveType::Char) {
            if (Left() == 0) return Fail("stream ends early");
            const std::string_view rest(reinterpret_cast<const char*>(_bytes.data() + _at),
                                        std::min<size_t>(Left(), 4));
            const size_t length = engine::Utf8::SequenceLength(rest, 0);
            if (length == 0) return Fail("bad UTF-8 in a char");
            uint64_t bits = 0;
            for (size_t i = 0; i < length; ++i)
                bits = (bits << 8) | _bytes[_at++];
            out.bits = bits;
            return true;
        }
        size_t size = PrimitiveSize(type);
        if (size == 0) return Fail("unsupported primitive type " + std::to_string(int(type)));
        if (Left() < size) return Fail("stream ends early");
        uint64_t bits = 0;
        for (size_t i = 0; i < size; ++i)
            bits |= static_cast<uint64_t>(_bytes[_at + i]) << (8 * i);
        _at += size;
        // Any byte other than zero counts as true and is stored as 1, so equal booleans have equal
        // bits.
        if (type == PrimitiveType::Boolean) bits = bits != 0;
        out.bits = bits;
        return true;
    }

    bool ReadPrimitiveType(PrimitiveType& out) {
        uint8_t code = 0;
        if (!ReadByte(code)) return false;
        if (!IsValidPrimitive(code)) return Fail("bad primitive type " + std::to_string(code));
        out = static_cast<PrimitiveType>(code);
        return true;
    }

    bool ReadLibrary() {
        int32_t id = 0;
        std::string_view name;
        if (!ReadInt32(id) || !ReadString(name)) return false;
        int32_t index = _graph.AddLibrary(name);
        // Maps the stream's id to the graph's index. Repeating an id with the same name is
        // accepted, and two ids with one name share an index; only an id that changes its name
        // fails.
        auto [it, inserted] = _r._libraryIds.emplace(id, index);
        if (!inserted && it->second != index) return Fail("library id used twice");
        return true;
    }

    bool LookUpLibrary(int32_t id, int32_t& index) {
        auto it = _r._libraryIds.find(id);
        if (it == _r._libraryIds.end()) return Fail("unknown library id " + std::to_string(id));
        index = it->second;
        return true;
    }

    bool RegisterObject(int32_t id, uint32_t index) {
        if (id == 0) return Fail("object id 0");
        _graph.objects[index].id = id;
        // Repeated ids are not looked for here; Resolve finds them after sorting the whole list.
        _r._objectIds.emplace_back(id, index);
        return true;
    }

    bool ReadClassRecord(RecordType type, int depth, uint32_t& objectIndex);
    bool ReadClassValues(uint32_t objectIndex, int depth);
    bool ReadArrayRecord(RecordType type, int depth, uint32_t& objectIndex);
    bool ReadElements(uint32_t objectIndex, int depth);
    // A record standing for a member or element value. `nullRun` receives the count of a
    // multiple-null record, which only arrays allow.
    bool ReadValueRecord(int depth, Value& out, uint32_t* nullRun);
    bool ReadObjectRecord(RecordType type, int depth, uint32_t& objectIndex);
    bool Resolve(int32_t rootId);
    bool CheckCycles();

    Reader& _r;
    std::span<const uint8_t> _bytes;
    Graph& _graph;
    std::string& _error;
    size_t _at = 0;
    uint64_t _slotBudget = 0;
};

bool ReaderPass::ReadClassRecord(RecordType type, int depth, uint32_t& objectIndex) {
    int32_t id = 0;
    uint32_t classIndex = 0;
    // This short form carries no description of its own: the metadata id is the object id of an
    // earlier record that did, so that record must already have been read.
    if (type == RecordType::ClassWithId) {
        int32_t metadataId = 0;
        if (!ReadInt32(id) || !ReadInt32(metadataId)) return false;
        auto it = _r._classIds.find(metadataId);
        if (it == _r._classIds.end()) return Fail("class refers to unknown metadata");
        classIndex = it->second;
    } else {
        std::string_view name;
        int32_t count = 0;
        if (!ReadInt32(id) || !ReadString(name) || !ReadCount(count, "member count")) return false;
        // Every member name takes at least one byte.
        if (static_cast<size_t>(count) > Left()) return Fail("member count beyond the bytes left");
        // The filter is optional and sees the name before room is made for the members, so a
        // refused class adds nothing to the graph. The message quotes at most 120 bytes of the
        // name.
        if (_r.options.acceptClass && !_r.options.acceptClass(name)) {
            return Fail("unknown class " + std::string(name.substr(0, 120)));
        }
        ClassInfo info;
        info.name = name;
        info.firstMember = static_cast<uint32_t>(_graph.members.size());
        info.memberCount = static_cast<uint32_t>(count);
        // The class's run of members is laid out in full before any nested record is read, so no
        // other class can land in the middle of it.
        _graph.members.resize(_graph.members.size() + count);
        for (int32_t i = 0; i < count; ++i) {
            if (!ReadString(_graph.members[info.firstMember + i].name)) return false;
        }
        bool typed = type == RecordType::SystemClassWithMembersAndTypes ||
                     type == RecordType::ClassWithMembersAndTypes;
        info.hasTypes = typed;
        if (typed) {
            if (static_cast<size_t>(count) > Left()) return Fail("stream ends early");
            // Types are stored in columns: first one code byte for each member, then the extra
            // information for those members whose code calls for it. Hence the two loops, which
            // must not be merged. The check above covers the unchecked byte reads here.
            for (int32_t i = 0; i < count; ++i) {
                uint8_t code = _bytes[_at++];
                if (code > 7) return Fail("bad member type " + std::to_string(code));
                _graph.members[info.firstMember + i].type.binaryType =
                    static_cast<BinaryType>(code);
            }
            for (int32_t i = 0; i < count; ++i) {
                TypeInfo& t = _graph.members[info.firstMember + i].type;
                switch (t.binaryType) {
                    case BinaryType::Primitive:
                    case BinaryType::PrimitiveArray:
                        if (!ReadPrimitiveType(t.primitive)) return false;
                        break;
                    case BinaryType::SystemClass:
                        if (!ReadString(t.className)) return false;
                        break;
                    case BinaryType::Class: {
                        int32_t libraryId = 0;
                        if (!ReadString(t.className) || !ReadInt32(libraryId)) return false;
                        if (!LookUpLibrary(libraryId, t.library)) return false;
                        break;
                    }
                    default:
                        break;
                }
            }
        }
        info.library = kNoLibrary;
        // The class's own library id stands after all member information, and its library record
        // must have come earlier in the stream.
        if (type == RecordType::ClassWithMembers || type == RecordType::ClassWithMembersAndTypes) {
            int32_t libraryId = 0;
            if (!ReadInt32(libraryId) || !LookUpLibrary(libraryId, info.library)) return false;
        }
        _graph.classes.push_back(info);
        classIndex = static_cast<uint32_t>(_graph.classes.size() - 1);
        // Entered before the values are read, so that an object nested in this one can already
        // name the class by this id, as a node holding another node of its own class does.
        if (!_r._classIds.emplace(id, classIndex).second) return Fail("object id used twice");
    }
    objectIndex = _graph.AddClassObject(classIndex);
    if (!RegisterObject(id, objectIndex)) return false;
    return ReadClassValues(objectIndex, depth);
}

bool ReaderPass::ReadClassValues(uint32_t objectIndex, int depth) {
    // Copied for the same reason as the type below: a nested class record appends to `classes` and
    // may move it.
    const ClassInfo info = _graph.ClassOf(_graph.objects[objectIndex]);
    for (uint32_t i = 0; i < info.memberCount; ++i) {
        // Copied: reading nested records may grow the pools.
        const TypeInfo type = _graph.members[info.firstMember + i].type;
        Value value;
        // Only a member declared as primitive is stored as bare bytes. Any other value, and each
        // value of a class without type information, starts with a record type byte. Passing
        // nullptr lets a member hold a single null but no null run.
        if (info.hasTypes && type.binaryType == BinaryType::Primitive) {
            if (!ReadPrimitive(type.primitive, value)) return false;
        } else if (!ReadValueRecord(depth, value, nullptr)) {
            return false;
        }
        // The slot is looked up only now, after the read, because nested objects may have moved
        // `values` in the meantime.
        _graph.ValueAt(objectIndex, i) = value;
    }
    return true;
}

bool ReaderPass::ReadArrayRecord(RecordType type, int depth, uint32_t& objectIndex) {
    int32_t id = 0;
    if (!ReadInt32(id)) return false;
    TypeInfo element;
    BinaryArrayType arrayType = BinaryArrayType::Single;
    int32_t rank = 1;
    uint64_t length = 0;
    // The general form spells out kind, rank, lengths and element type. The three short forms have
    // one dimension, and the record type itself settles what their elements are, except for the
    // primitive type, which follows the length.
    if (type == RecordType::BinaryArray) {
        uint8_t code = 0;
        if (!ReadByte(code)) return false;
        if (code > 5) return Fail("bad array type");
        arrayType = static_cast<BinaryArrayType>(code);
        if (!ReadCount(rank, "array rank")) return false;
        if (rank < 1 || rank > 32) return Fail("array rank out of range");
        // Lengths are multiplied into one flat count, so a 2 by 3 array has 6 elements and any
        // length of 0 empties it.
        length = 1;
        for (int32_t i = 0; i < rank; ++i) {
            int32_t n = 0;
            if (!ReadCount(n, "array length")) return false;
            length *= static_cast<uint64_t>(n);
            // Tested after each factor, not once at the end: four lengths of 65536 multiply to
            // 2^64, which would wrap to 0 and pass.
            if (length > Left()) return Fail("array longer than the bytes left");
        }
        if (arrayType >= BinaryArrayType::SingleOffset) {
            // The offset kinds carry a lower bound for each rank. The bounds are read to get past
            // them and then dropped, so elements are numbered from 0.
            for (int32_t i = 0; i < rank; ++i) {
                int32_t lowerBound = 0;
                if (!ReadInt32(lowerBound)) return false;
            }
        }
        if (!ReadByte(code)) return false;
        if (code > 7) return Fail("bad element type");
        element.binaryType = static_cast<BinaryType>(code);
        switch (element.binaryType) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                if (!ReadPrimitiveType(element.primitive)) return false;
                break;
            case BinaryType::SystemClass:
                if (!ReadString(element.className)) return false;
                break;
            case BinaryType::Class: {
                int32_t libraryId = 0;
                if (!ReadString(element.className) || !ReadInt32(libraryId)) return false;
                if (!LookUpLibrary(libraryId, element.library)) return false;
                break;
            }
            default:
                break;
        }
    } else {
        int32_t n = 0;
        if (!ReadCount(n, "array length")) return false;
        length = static_cast<uint64_t>(n);
        if (type == RecordType::ArraySinglePrimitive) {
            element.binaryType = BinaryType::Primitive;
            if (!ReadPrimitiveType(element.primitive)) return false;
        } else {
            element.binaryType =
                type == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
        }
        if (length > Left()) return Fail("array longer than the bytes left");
    }
    // Primitive elements follow one another without record bytes, so the space they need is known
    // beforehand: 100 Int32 values take 400 bytes. A char counts as one byte, the least it can
    // take.
    if (element.binaryType == BinaryType::Primitive) {
        size_t size = PrimitiveSize(element.primitive);
        if (size == 0 && element.primitive != PrimitiveType::Char) {
            return Fail("unsupported primitive array");
        }
        if (length * std::max<size_t>(size, 1) > Left()) {
            return Fail("array longer than the bytes left");
        }
    }
    // This limit spans the stream: arrays that each fit the bytes left can still fail here
    // together.
    if (length > _slotBudget) return Fail("arrays too large for the stream");
    _slotBudget -= length;
    objectIndex = _graph.AddArray(element, static_cast<uint32_t>(length));
    _graph.objects[objectIndex].arrayType = arrayType;
    _graph.objects[objectIndex].rank = rank;
    if (!RegisterObject(id, objectIndex)) return false;
    return ReadElements(objectIndex, depth);
}

bool ReaderPass::ReadElements(uint32_t objectIndex, int depth) {
    // Copied because nested records append to `objects`, which would leave a reference dangling.
    const Object array = _graph.objects[objectIndex];
    if (array.elementType.binaryType == BinaryType::Primitive) {
        for (uint32_t i = 0; i < array.valueCount; ++i) {
            Value value;
            if (!ReadPrimitive(array.elementType.primitive, value)) return false;
            _graph.ValueAt(objectIndex, i) = value;
        }
        return true;
    }
    // The step is left out of the loop header because one record can fill several slots.
    for (uint32_t i = 0; i < array.valueCount;) {
        Value value;
        uint32_t nullRun = 0;
        if (!ReadValueRecord(depth, value, &nullRun)) return false;
        if (nullRun > 0) {
            // Measured against the slots left: in an array of 5 with 2 filled, a run of 3 ends
            // exactly at the end and a run of 4 fails.
            if (nullRun > array.valueCount - i) return Fail("null run beyond the array's end");
            i += nullRun;  // the slots already hold nulls
            continue;
        }
        _graph.ValueAt(objectIndex, i) = value;
        ++i;
    }
    return true;
}

bool ReaderPass::ReadObjectRecord(RecordType type, int depth, uint32_t& objectIndex) {
    // Top-level records have depth 0 and each nested one adds 1. As nesting is read by recursion,
    // this limit also bounds how much call stack a stream can use.
    if (depth > _r.options.maxDepth) return Fail("records nested too deeply");
    switch (type) {
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
            return ReadClassRecord(type, depth, objectIndex);
        case RecordType::BinaryObjectString: {
            int32_t id = 0;
            std::string_view text;
            if (!ReadInt32(id) || !ReadString(text)) return false;
            objectIndex = _graph.AddString(text);
            return RegisterObject(id, objectIndex);
        }
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString:
            return ReadArrayRecord(type, depth, objectIndex);
        default:
            return Fail("unexpected record " + std::to_string(int(type)));
    }
}

bool ReaderPass::ReadValueRecord(int depth, Value& out, uint32_t* nullRun) {
    uint8_t code = 0;
    // Library records may stand in front of a value; they are taken in here and do not count as
    // the value itself.
    for (;;) {
        if (!ReadByte(code)) return false;
        if (code != uint8_t(RecordType::BinaryLibrary)) break;
        if (!ReadLibrary()) return false;
    }
    out = Value{};
    switch (static_cast<RecordType>(code)) {
        case RecordType::ObjectNull:
            // A single null is reported as a run of 1, so ReadElements moves on in the same way
            // for each null record.
            if (nullRun) *nullRun = 1;
            return true;
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple: {
            if (!nullRun) return Fail("null run outside an array");
            int32_t count = 0;
            if (code == uint8_t(RecordType::ObjectNullMultiple256)) {
                uint8_t b = 0;
                if (!ReadByte(b)) return false;
                count = b;
            } else if (!ReadCount(count, "null count")) {
                return false;
            }
            // A count of 0 has to fail, because ReadElements takes a zero run to mean that an
            // ordinary value was read.
            if (count == 0) return Fail("empty null run");
            *nullRun = static_cast<uint32_t>(count);
            return true;
        }
        case RecordType::MemberReference: {
            int32_t id = 0;
            if (!ReadInt32(id)) return false;
            // Marked unresolved until the whole stream is read.
            out.kind = ValueKind::Object;
            out.primitive = kUnresolved;
            // The id is widened as unsigned, and Resolve reverses the same casts, so negative ids
            // come through unchanged.
            out.bits = static_cast<uint32_t>(id);
            return true;
        }
        case RecordType::MemberPrimitiveTyped: {
            PrimitiveType type{};
            return ReadPrimitiveType(type) && ReadPrimitive(type, out);
        }
        default: {
            uint32_t index = 0;
            if (!ReadObjectRecord(static_cast<RecordType>(code), depth + 1, index)) return false;
            out = Value::Of(index);
            return true;
        }
    }
}

// Reads until the end record and ignores any bytes after it. The header id is read but not used.
bool ReaderPass::Run() {
    uint8_t code = 0;
    if (!ReadByte(code)) return false;
    if (code != uint8_t(RecordType::SerializedStreamHeader)) return Fail("no stream header");
    int32_t rootId = 0, headerId = 0, major = 0, minor = 0;
    if (!ReadInt32(rootId) || !ReadInt32(headerId) || !ReadInt32(major) || !ReadInt32(minor)) {
        return false;
    }
    if (major != 1 || minor != 0) return Fail("unsupported format version");
    for (;;) {
        if (!ReadByte(code)) return false;
        auto type = static_cast<RecordType>(code);
        if (type == RecordType::MessageEnd) break;
        if (type == RecordType::BinaryLibrary) {
            if (!ReadLibrary()) return false;
            continue;
        }
        // The index is not needed here: a top-level object is found later by its id, either as the
        // root or through a reference.
        uint32_t index = 0;
        if (!ReadObjectRecord(type, 0, index)) return false;
    }
    // The order matters: until Resolve has run, a reference's object index is still 0, and the
    // walk would follow it to the wrong object.
    return Resolve(rootId) && CheckCycles();
}

bool ReaderPass::Resolve(int32_t rootId) {
    auto& ids = _r._objectIds;
    // Sorting by id brings duplicates next to each other and allows the binary search below.
    std::sort(ids.begin(), ids.end());
    for (size_t i = 1; i < ids.size(); ++i) {
        if (ids[i].first == ids[i - 1].first) {
            return Fail("object id " + std::to_string(ids[i].first) + " used twice");
        }
    }
    auto find = [&](int32_t id, uint32_t& index) {
        // Indexes are unsigned, so the pair (id, 0) sorts no later than the real entry for that
        // id, and lower_bound lands on it.
        auto it = std::lower_bound(ids.begin(), ids.end(), std::pair<int32_t, uint32_t>(id, 0));
        if (it == ids.end() || it->first != id) return false;
        index = it->second;
        return true;
    };
    // Going through the flat pool reaches every reference, including those in objects the root
    // does not lead to.
    for (Value& value : _graph.values) {
        if (value.kind != ValueKind::Object || value.primitive != kUnresolved) continue;
        int32_t id = static_cast<int32_t>(static_cast<uint32_t>(value.bits));
        if (!find(id, value.object)) {
            return Fail("reference to missing object " + std::to_string(id));
        }
        value.bits = 0;
        value.primitive = PrimitiveType::None;
    }
    // The header names the root before any object is known, so it too is looked up only now.
    if (!find(rootId, _graph.root)) return Fail("no root object");
    return true;
}

// Depth-first walk from the root: an edge back to an object still on the path is a cycle.
bool ReaderPass::CheckCycles() {
    enum : uint8_t { kNew, kOnPath, kDone };
    auto& marks = _r._marks;
    // An explicit stack keeps long chains of references off the call stack, and being the
    // Reader's, it is reused from one stream to the next.
    auto& stack = _r._stack;  // object, next value to visit
    marks.assign(_graph.objects.size(), kNew);
    stack.clear();
    stack.emplace_back(_graph.root, 0);
    marks[_graph.root] = kOnPath;
    while (!stack.empty()) {
        auto& [object, next] = stack.back();
        const Object& o = _graph.objects[object];
        if (o.kind == ObjectKind::String || next >= o.valueCount) {
            marks[object] = kDone;
            stack.pop_back();
            continue;
        }
        // `next` is advanced before the push below, since emplace_back may move the stack and
        // leave `object` and `next` dangling.
        const Value& v = _graph.values[o.firstValue + next++];
        if (v.kind != ValueKind::Object) continue;
        // An object already done may be met again, as it is merely shared: A to B, A to C and B to
        // C pass, while adding C to A fails.
        if (marks[v.object] == kOnPath) return Fail("reference cycle");
        if (marks[v.object] == kNew) {
            marks[v.object] = kOnPath;
            stack.emplace_back(v.object, 0);
        }
    }
    return true;
}

// Both outputs start empty, and the error text must, because Fail writes only into an empty one.
// Ids mean something only within their own stream, so the tables are cleared as well. After a
// failure the graph is empty and `error` holds the reason.
bool Reader::Read(std::span<const uint8_t> bytes, Graph& graph, std::string& error) {
    graph.Clear();
    error.clear();
    _objectIds.clear();
    _classIds.clear();
    _libraryIds.clear();
    ReaderPass pass(*this, bytes, graph, error);
    if (pass.Run()) return true;
    graph.Clear();
    return false;
}

}  // namespace game::nrbf
