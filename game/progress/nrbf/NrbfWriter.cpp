/*
 * Serialises a Graph by draining a queue of object indices: writing one object can number further
 * objects and queue them, until none are left. WriteValue chooses between a null, a typed
 * primitive, an inline record and a reference, while LookUp, InlineId and EnsureLibrary draw from
 * one counter, so the order of the calls fixes the ids in the stream. The tables from graph index
 * to stream id live in the Writer and are reset by Run; a zero there means no id yet, since ids
 * start at 1.
 */
#include "game/progress/nrbf/NrbfWriter.h"

namespace game::nrbf {

class WriterPass {
public:
    WriterPass(Writer& writer, const Graph& graph, std::vector<uint8_t>& out)
        : _w(writer), _g(graph), _out(out) {}

    void Run();

private:
    void Byte(uint8_t b) { _out.push_back(b); }
    // Lowest byte first. Going through unsigned keeps the shifts plain for negative ids: -1 gives
    // FF FF FF FF, 258 gives 02 01 00 00.
    void Int32(int32_t v) {
        auto u = static_cast<uint32_t>(v);
        for (int i = 0; i < 4; ++i)
            _out.push_back(static_cast<uint8_t>(u >> (8 * i)));
    }
    // The length counts bytes and goes out seven bits at a time, lowest first, with the high bit
    // set while more follow: 300 becomes AC 02. The test sits at the end so that an empty text
    // still writes one zero byte.
    void String(std::string_view text) {
        auto length = static_cast<uint32_t>(text.size());
        do {
            uint8_t b = length & 0x7F;
            length >>= 7;
            if (length) b |= 0x80;
            _out.push_back(b);
        } while (length);
        _out.insert(_out.end(), text.begin(), text.end());
    }
    void Primitive(PrimitiveType type, uint64_t bits) {
        if (type == PrimitiveType::Char) {
            // Kept as the UTF-8 bytes read, most significant first.
            int bytes = bits > 0xFFFFFF ? 4 : bits > 0xFFFF ? 3 : bits > 0xFF ? 2 : 1;
            // A character held as 0xC3A9 gives C3, then A9; the other types, below, go lowest byte
            // first.
            for (int i = bytes - 1; i >= 0; --i)
                _out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
            return;
        }
        size_t width = PrimitiveSize(type);
        for (size_t i = 0; i < width; ++i)
            _out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
    }

    // The serialiser numbers an object when it first meets it. Meeting a known object again
    // still uses up a number, unless it is the object met just before.
    int32_t LookUp(uint32_t object, bool& firstTime) {
        // Widened so that object keys, which are 0 or more, cannot equal the negative keys that
        // EnsureLibrary leaves in _last.
        int64_t key = object;
        int32_t& id = _w._objectIds[object];
        firstTime = id == 0;
        if (firstTime) {
            id = _counter++;
        } else if (key != _last) {
            // With A, B and C numbered 1, 2 and 3, meeting B again returns 2 but moves the counter
            // from 4 to 5, so the next new object is 5. Meeting B once more straight away changes
            // nothing.
            ++_counter;
        }
        _last = key;
        return id;
    }
    // Value types are boxed anew at every meeting: always a fresh, negative number.
    int32_t InlineId(uint32_t object) {
        // The object table is left alone, so no later record can refer back to this copy.
        _last = object;
        return -(_counter++);
    }
    // Emits a whole record, so it has to run before the first byte of the record that names the
    // library. A negative index means no library.
    void EnsureLibrary(int32_t library) {
        if (library < 0 || _w._libraryIds[library] != 0) return;
        int32_t id = _counter++;
        // A library counts as a meeting too: library 0 is kept as -1, library 1 as -2. An object
        // met on both sides of it therefore uses up a number.
        _last = -1 - static_cast<int64_t>(library);
        _w._libraryIds[library] = id;
        Byte(uint8_t(RecordType::BinaryLibrary));
        Int32(id);
        String(_g.libraries[library]);
    }
    // The extra bytes that some types need after their type byte. The Class case reads the
    // library's id, so EnsureLibrary must already have run for it.
    void TypeInfoBytes(const TypeInfo& type) {
        switch (type.binaryType) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                Byte(uint8_t(type.primitive));
                break;
            case BinaryType::SystemClass:
                String(type.className);
                break;
            case BinaryType::Class:
                String(type.className);
                Int32(_w._libraryIds[type.library]);
                break;
            default:
                break;
        }
    }

    void WriteObject(uint32_t object, int32_t id);
    void WriteClass(uint32_t object, int32_t id);
    void WriteArray(uint32_t object, int32_t id);
    void WriteValue(const Value& value);
    void WriteNulls(uint32_t count);

    Writer& _w;
    const Graph& _g;
    std::vector<uint8_t>& _out;
    int32_t _counter = 1;
    int64_t _last = INT64_MIN;
};

// The id is passed in because calling LookUp here could use up a number, and a boxed value type
// has no entry in the table.
void WriterPass::WriteObject(uint32_t object, int32_t id) {
    const Object& o = _g.objects[object];
    switch (o.kind) {
        case ObjectKind::Class:
            WriteClass(object, id);
            break;
        case ObjectKind::String:
            Byte(uint8_t(RecordType::BinaryObjectString));
            Int32(id);
            String(o.text);
            break;
        case ObjectKind::Array:
            WriteArray(object, id);
            break;
    }
}

void WriterPass::WriteClass(uint32_t object, int32_t id) {
    const Object& o = _g.objects[object];
    const ClassInfo& info = _g.classes[o.classIndex];
    auto members = _g.MembersOf(info);
    EnsureLibrary(info.library);
    for (const Member& m : members) {
        if (m.type.binaryType == BinaryType::Class) EnsureLibrary(m.type.library);
    }
    // Holds the id of the first object written with this class, which later records name instead
    // of repeating the member list. It can be negative when that object was a value type.
    int32_t& recordId = _w._classRecordIds[o.classIndex];
    if (recordId != 0) {
        Byte(uint8_t(RecordType::ClassWithId));
        Int32(id);
        Int32(recordId);
    } else {
        // Set before the values are written, so an instance of the same class nested in them
        // already takes the short form.
        recordId = id;
        bool system = info.library < 0;
        RecordType type = system ? (info.hasTypes ? RecordType::SystemClassWithMembersAndTypes
                                                  : RecordType::SystemClassWithMembers)
                                 : (info.hasTypes ? RecordType::ClassWithMembersAndTypes
                                                  : RecordType::ClassWithMembers);
        Byte(uint8_t(type));
        Int32(id);
        String(info.name);
        Int32(static_cast<int32_t>(members.size()));
        for (const Member& m : members)
            String(m.name);
        if (info.hasTypes) {
            // All type bytes come first, then all the extra information; one merged loop would
            // interleave them.
            for (const Member& m : members)
                Byte(uint8_t(m.type.binaryType));
            for (const Member& m : members)
                TypeInfoBytes(m.type);
        }
        if (!system) Int32(_w._libraryIds[info.library]);
    }
    auto values = _g.ValuesOf(o);
    for (size_t i = 0; i < members.size(); ++i) {
        const Value& v = values[i];
        // A declared primitive is written bare, since its type is already in the class record.
        // Without declared types, WriteValue puts the type in front.
        if (info.hasTypes && members[i].type.binaryType == BinaryType::Primitive) {
            Primitive(members[i].type.primitive, v.bits);
        } else {
            WriteValue(v);
        }
    }
}

void WriterPass::WriteArray(uint32_t object, int32_t id) {
    const Object& o = _g.objects[object];
    const TypeInfo& element = o.elementType;
    if (element.binaryType == BinaryType::Class) EnsureLibrary(element.library);
    auto values = _g.ValuesOf(o);
    auto length = static_cast<int32_t>(values.size());
    if (element.binaryType == BinaryType::Primitive) {
        Byte(uint8_t(RecordType::ArraySinglePrimitive));
        Int32(id);
        Int32(length);
        Byte(uint8_t(element.primitive));
        for (const Value& v : values)
            Primitive(element.primitive, v.bits);
        return;
    }
    if (element.binaryType == BinaryType::String || element.binaryType == BinaryType::Object) {
        Byte(uint8_t(element.binaryType == BinaryType::String ? RecordType::ArraySingleString
                                                              : RecordType::ArraySingleObject));
        Int32(id);
        Int32(length);
    } else {
        Byte(uint8_t(RecordType::BinaryArray));
        Int32(id);
        Byte(uint8_t(BinaryArrayType::Single));
        Int32(1);
        Int32(length);
        Byte(uint8_t(element.binaryType));
        TypeInfoBytes(element);
    }
    // Nulls are counted and written only when a value or the end follows: A, null, null, null, B
    // becomes A, one record for three nulls, B.
    uint32_t nulls = 0;
    for (const Value& v : values) {
        if (v.kind == ValueKind::Null) {
            ++nulls;
            continue;
        }
        WriteNulls(nulls);
        nulls = 0;
        WriteValue(v);
    }
    WriteNulls(nulls);
}

void WriterPass::WriteNulls(uint32_t count) {
    if (count == 0) return;
    if (count == 1) {
        Byte(uint8_t(RecordType::ObjectNull));
    } else if (count < 256) {
        // 255 is the largest run that fits the one-byte count; 256 needs the four-byte form.
        Byte(uint8_t(RecordType::ObjectNullMultiple256));
        Byte(static_cast<uint8_t>(count));
    } else {
        Byte(uint8_t(RecordType::ObjectNullMultiple));
        Int32(static_cast<int32_t>(count));
    }
}

void WriterPass::WriteValue(const Value& value) {
    switch (value.kind) {
        case ValueKind::Null:
            Byte(uint8_t(RecordType::ObjectNull));
            return;
        case ValueKind::Primitive:
            Byte(uint8_t(RecordType::MemberPrimitiveTyped));
            Byte(uint8_t(value.primitive));
            Primitive(value.primitive, value.bits);
            return;
        case ValueKind::Object:
            break;
    }
    const Object& target = _g.objects[value.object];
    if (target.valueType) {
        WriteObject(value.object, InlineId(value.object));
        return;
    }
    bool firstTime = false;
    int32_t id = LookUp(value.object, firstTime);
    // Only the first meeting of a string is inline; later ones fall through to a reference.
    if (target.kind == ObjectKind::String && firstTime) {
        WriteObject(value.object, id);
        return;
    }
    Byte(uint8_t(RecordType::MemberReference));
    Int32(id);
    // The reference goes out ahead of the record it names. Queuing rather than writing here keeps
    // a long chain of references from deepening the call stack.
    if (firstTime) _w._queue.push_back(value.object);
}

void WriterPass::Run() {
    _w._objectIds.assign(_g.objects.size(), 0);
    _w._classRecordIds.assign(_g.classes.size(), 0);
    _w._libraryIds.assign(_g.libraries.size(), 0);
    _w._queue.clear();
    bool firstTime = false;
    // Must be the first number taken, as the header below carries the root's id.
    int32_t rootId = LookUp(_g.root, firstTime);
    Byte(uint8_t(RecordType::SerializedStreamHeader));
    Int32(rootId);
    Int32(-1);
    Int32(1);
    Int32(0);
    _w._queue.push_back(_g.root);
    // Indexed because WriteObject can append to the queue, which would invalidate iterators.
    for (size_t next = 0; next < _w._queue.size(); ++next) {
        uint32_t object = _w._queue[next];
        // Read from the table rather than through LookUp, which could use up a number.
        WriteObject(object, _w._objectIds[object]);
    }
    Byte(uint8_t(RecordType::MessageEnd));
}

void Writer::Write(const Graph& graph, std::vector<uint8_t>& out) {
    WriterPass(*this, graph, out).Run();
}

}  // namespace game::nrbf
