/*
 * Appends a record to a byte vector as an MS-NRBF stream. A short-lived pass writes the header,
 * the libraries and the root, leaving a reference and a queue entry for each object stored outside
 * its referrer; it then works through the queue, whose entries may add more. Ids come from one
 * running counter, so the order of calls decides the numbers, and reordering them changes the
 * stream. The queue and string table belong to the SaveStreamWriter and are reused by later
 * passes. Queue entries point straight into the record, which must stay alive and unchanged until
 * the pass ends.
 */
#include <algorithm>
#include <bit>
#include <cstring>

#include "game/save/SaveCodec.h"
#include "game/save/SaveStreamWriter.h"

namespace game {

namespace {

using nrbf::RecordType;
namespace forms = SaveWireForms;

// The format is little-endian, so 0x01020304 becomes 04 03 02 01 on any host.
inline void Store32(uint8_t* at, uint32_t v) {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(at, &v, 4);
    } else {
        for (int i = 0; i < 4; ++i)
            at[i] = static_cast<uint8_t>(v >> (8 * i));
    }
}

}  // namespace

// One run of the writer over one record.
class SaveStreamWriterPass {
public:
    using Kind = SaveStreamWriter::Kind;

    SaveStreamWriterPass(SaveStreamWriter& writer, std::vector<uint8_t>& out)
        : _w(writer), _out(out), _at(out.size()), _shapes(forms::ShapesOf()) {
        // Entries left from an earlier pass would point into another record, and old strings would
        // be written as references to ids this stream never defined.
        _w._queue.clear();
        _w._strings.clear();
    }
    // Room grows the vector ahead of need, so until this trims it to the bytes written, `out` ends
    // in unused space. Callers see the right size only once the pass is destroyed.
    ~SaveStreamWriterPass() { _out.resize(_at); }

    template <class R>
    void Run(const R& record);

private:
    // Room for n more bytes; the buffer grows to its capacity first, then doubles.
    uint8_t* Room(size_t n) {
        if (_at + n > _out.size()) {
            // For a vector of 300 bytes, all used, with capacity 400, a request for 4 resizes to
            // 600, the largest of 304, 400, 600 and 256. Growing in such steps keeps the many
            // small writes cheap.
            _out.resize(std::max({_at + n, _out.capacity(), 2 * _out.size(), size_t(256)}));
        }
        // The pointer holds only until the next call of Room, since a resize can move the buffer.
        uint8_t* p = _out.data() + _at;
        _at += n;
        return p;
    }
    void Byte(uint8_t b) { *Room(1) = b; }
    void Record(RecordType type) { Byte(static_cast<uint8_t>(type)); }
    void Int32(int32_t v) { Store32(Room(4), static_cast<uint32_t>(v)); }
    void Bytes(const std::vector<uint8_t>& bytes) {
        if (!bytes.empty()) std::memcpy(Room(bytes.size()), bytes.data(), bytes.size());
    }
    // The length goes out seven bits at a time, lowest first, with the top bit set while more
    // follow: 300 becomes AC 02. The loop runs at least once, so an empty string still writes one
    // zero byte.
    void String(std::string_view text) {
        auto length = static_cast<uint32_t>(text.size());
        do {
            uint8_t b = length & 0x7F;
            length >>= 7;
            if (length) b |= 0x80;
            Byte(b);
        } while (length);
        if (!text.empty()) std::memcpy(Room(text.size()), text.data(), text.size());
    }

    int32_t NewObject() {
        int32_t id = _counter++;
        _last = id;
        return id;
    }
    // A numbered object met again (0 in `id`: met for the first time, numbered now).
    int32_t Meet(int32_t& id) {
        if (id == 0) return id = NewObject();
        // Meeting an older object again uses up a number unless it was also the one met last. If A
        // got 5 and B got 6, meeting A again returns 5 but moves the counter from 7 to 8, so 7 is
        // never given out. The reader needs no such gaps, but the numbering does.
        if (id != _last) ++_counter;
        _last = id;
        return id;
    }
    int32_t InlineObject() {
        _last = 0;
        // Value types written inline take a number from the same counter but carry it negated:
        // with the counter at 9 the id is -9 and the next object gets 10.
        return -(_counter++);
    }
    void Library(std::string_view name) {
        Record(RecordType::BinaryLibrary);
        _last = 0;
        // Libraries draw from the object counter too. With the root numbered 1, the first library
        // is 2 and the second one of ShopData is 3.
        Int32(_counter++);
        String(name);
    }

    void ClassRecord(const forms::Shape& shape, int32_t id) {
        Record(shape.type);
        Int32(id);
        // What follows the id is the same for every object of the class, so it is copied as one
        // prepared block.
        Bytes(shape.bytes);
    }
    // A class written before refers to its first record.
    void ClassRecordOnce(const forms::Shape& shape, int32_t& first, int32_t id) {
        // Zero means the class has not been written yet; ids of inline objects are negative, so
        // the test must be against zero and not for a positive value. Later objects name the first
        // one's id and leave out the member names and types.
        if (first != 0) {
            Record(RecordType::ClassWithId);
            Int32(id);
            Int32(first);
            return;
        }
        first = id;
        ClassRecord(shape, id);
    }
    // Writes the reference now and queues the object for later. It takes a new id without looking
    // for an earlier one, so it must be called once per object; shared objects go through Meet.
    void Reference(Kind kind, const void* object, uint8_t form = 0) {
        int32_t id = NewObject();
        Record(RecordType::MemberReference);
        Int32(id);
        _w._queue.push_back({kind, form, id, object});
    }
    void Null() { Record(RecordType::ObjectNull); }
    // Picks the shortest record for a run: nothing for 0, one byte for 1, two bytes up to 255 and
    // five bytes from 256 on, where the count no longer fits a byte.
    void Nulls(int32_t count) {
        if (count == 0) return;
        if (count == 1) {
            Null();
        } else if (count < 256) {
            Record(RecordType::ObjectNullMultiple256);
            Byte(static_cast<uint8_t>(count));
        } else {
            Record(RecordType::ObjectNullMultiple);
            Int32(count);
        }
    }
    void Text(std::string_view text) {
        // Zero marks the text as not yet numbered; Meet replaces it in the table with the new id.
        // A repeated text then costs a five-byte reference and not another copy.
        auto [it, inserted] = _w._strings.try_emplace(text, 0);
        if (inserted) {
            Record(RecordType::BinaryObjectString);
            Int32(Meet(it->second));
            String(text);
            return;
        }
        Record(RecordType::MemberReference);
        Int32(Meet(it->second));
    }

    template <class R>
    void Fields(const R& record);
    template <class Field>
    void Member(const Field& field, const typename Field::Type& value);

    void Write(const SaveStreamWriter::Pending& p);
    void CubeList(const SaveList<CubeData>& list, int32_t id);
    void CubeSlots(const SaveList<CubeData>& list, int32_t id);
    void Cubes(const SaveList<CubeData>& list, int32_t firstId);
    template <class K, class V>
    void Dictionary(const forms::DictionaryForm& form, const SaveDictionary<K, V>& d, int32_t id);
    template <class K, class V>
    void Pairs(const forms::DictionaryForm& form, const SaveDictionary<K, V>& d, int32_t id);
    template <class T>
    void Slot(forms::Slot slot, const T& value);
    void HashSet(const StringHashSet& set, int32_t id);
    void Elements(const StringHashSet& set, int32_t id);
    void Booleans(const std::vector<bool>& flags, int32_t id);
    void ComparerReference(forms::Comparer comparer) {
        int32_t& id = _comparers[static_cast<int>(comparer)];
        // Read before Meet, which overwrites a zero id. Dictionaries with the same kind of
        // comparer share one object, and this flag queues it a single time.
        bool first = id == 0;
        Record(RecordType::MemberReference);
        Int32(Meet(id));
        if (first)
            _w._queue.push_back({Kind::Comparer, static_cast<uint8_t>(comparer), id, nullptr});
    }

    SaveStreamWriter& _w;
    std::vector<uint8_t>& _out;
    size_t _at;
    const forms::Shapes& _shapes;
    // Starts at 1 because 0 stands for "not numbered yet" in the ids kept here and in the string
    // table.
    int32_t _counter = 1;
    int32_t _last = 0;  // the numbered object met last; 0 after anything else
    int32_t _cubeClass = 0, _pageClass = 0;
    int32_t _pairClass[forms::DICTIONARY_FORM_COUNT] = {};
    int32_t _comparers[forms::COMPARER_COUNT] = {};
};

template <class R>
void SaveStreamWriterPass::Run(const R& record) {
    // The root gets its number before the libraries although its record follows them, because the
    // header has to name it.
    int32_t rootId = NewObject();
    Record(RecordType::SerializedStreamHeader);
    Int32(rootId);
    Int32(-1);  // header id
    Int32(1);   // format version 1.0
    Int32(0);
    // Libraries come just before the first record that names them: the root's.
    Library(SaveClassTable::GAME_LIBRARY);
    if constexpr (std::is_same_v<R, ShopData>) Library(SaveClassTable::CORE_LIBRARY);
    ClassRecord(_shapes.records[forms::RECORD_INDEX<R>], rootId);
    Fields(record);
    // Entries are taken in the order they were added, and by index because Write can append and
    // reallocate the queue. A cube list, for example, queues its slots behind the root's other
    // members, and the slots queue the cubes behind those.
    for (size_t next = 0; next < _w._queue.size(); ++next) {
        const SaveStreamWriter::Pending pending = _w._queue[next];  // writing grows the queue
        Write(pending);
    }
    Record(RecordType::MessageEnd);
}

template <class R>
void SaveStreamWriterPass::Fields(const R& record) {
    // Only values are written here, without names. The class record before them lists the members,
    // so the field table must keep the same order as the prepared shape.
    ForEachSaveField<R>([&](const auto& field) { Member(field, record.*field.member); });
}

template <class Field>
void SaveStreamWriterPass::Member(const Field& field, const typename Field::Type& value) {
    (void)field;
    constexpr SaveWire W = Field::WIRE;
    if constexpr (W == SaveWire::Int32) {
        Int32(value);
    } else if constexpr (W == SaveWire::Boolean) {
        Byte(value ? 1 : 0);
    } else if constexpr (W == SaveWire::Single) {
        // The float's bits travel as an integer so that Store32 settles their byte order.
        Int32(static_cast<int32_t>(std::bit_cast<uint32_t>(value)));
    } else if constexpr (W == SaveWire::CubeList) {
        Reference(Kind::CubeList, &value);
    } else if constexpr (W == SaveWire::PageItemDictionary) {
        Reference(Kind::Dictionary, &value, forms::PAGE_ITEM_FORM.index);
    } else if constexpr (W == SaveWire::BooleanArray || W == SaveWire::StringHashSet ||
                         forms::IsDictionaryWire(W)) {
        // An empty optional becomes a null record and takes no number from the counter.
        if (!value) return Null();
        Kind kind = W == SaveWire::BooleanArray    ? Kind::Booleans
                    : W == SaveWire::StringHashSet ? Kind::HashSet
                                                   : Kind::Dictionary;
        uint8_t form = 0;
        if constexpr (forms::IsDictionaryWire(W)) form = forms::DictionaryFormOf<W>().index;
        Reference(kind, &*value, form);
    }
}

// The queued pointer has lost its type, so kind and form together must name exactly the type that
// was passed to Reference; the casts below rely on it.
void SaveStreamWriterPass::Write(const SaveStreamWriter::Pending& p) {
    switch (p.kind) {
        case Kind::CubeList:
            return CubeList(*static_cast<const SaveList<CubeData>*>(p.object), p.id);
        case Kind::CubeSlots:
            return CubeSlots(*static_cast<const SaveList<CubeData>*>(p.object), p.id);
        case Kind::Cubes:
            return Cubes(*static_cast<const SaveList<CubeData>*>(p.object), p.id);
        case Kind::Comparer:
            return ClassRecord(_shapes.comparer[p.form], p.id);
        case Kind::HashSet:
            return HashSet(*static_cast<const StringHashSet*>(p.object), p.id);
        case Kind::Elements:
            return Elements(*static_cast<const StringHashSet*>(p.object), p.id);
        case Kind::Booleans:
            return Booleans(*static_cast<const std::vector<bool>*>(p.object), p.id);
        case Kind::Dictionary:
        case Kind::Pairs:
            break;
    }
    bool pairs = p.kind == Kind::Pairs;
    // Being generic, the lambda lets each form state its dictionary type once for both the
    // dictionary object and its pair array.
    auto each = [&](const forms::DictionaryForm& form, const auto* d) {
        pairs ? Pairs(form, *d, p.id) : Dictionary(form, *d, p.id);
    };
    switch (p.form) {
        case forms::PAGE_ITEM_FORM.index:
            return each(
                forms::PAGE_ITEM_FORM,
                static_cast<const SaveDictionary<Page, const AbstractItemData*>*>(p.object));
        case forms::INT_BOOL_FORM.index:
            return each(forms::INT_BOOL_FORM,
                        static_cast<const SaveDictionary<int32_t, bool>*>(p.object));
        case forms::PAGE_STRING_FORM.index:
            return each(forms::PAGE_STRING_FORM,
                        static_cast<const SaveDictionary<Page, std::string>*>(p.object));
        // The last form has no case of its own. A form added later needs one, or its dictionary
        // would be cast to this type.
        default:
            return each(forms::STRING_INT_FORM,
                        static_cast<const SaveDictionary<std::string, int32_t>*>(p.object));
    }
}

void SaveStreamWriterPass::CubeList(const SaveList<CubeData>& list, int32_t id) {
    ClassRecord(_shapes.cubeList, id);
    Reference(Kind::CubeSlots, &list);  // _items
    Int32(list.Count());                // _size
    Int32(list.version());              // _version
}

// A list carries its whole backing array: the cubes, then null slots up to its capacity.
void SaveStreamWriterPass::CubeSlots(const SaveList<CubeData>& list, int32_t id) {
    int32_t count = list.Count();
    Record(RecordType::BinaryArray);
    Int32(id);
    Byte(static_cast<uint8_t>(nrbf::BinaryArrayType::Single));
    Int32(1);  // rank
    Int32(std::max(list.capacity(), count));
    Bytes(_shapes.cubeSlots);
    if (count > 0) {
        // Numbers are handed out in one run. With the counter at 10 and three cubes, the slots
        // refer to 10, 11 and 12, and the counter and _last end at 13 and 12, just as three
        // NewObject calls would leave them.
        int32_t first = _counter;
        uint8_t* p = Room(5 * static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i, p += 5) {
            p[0] = static_cast<uint8_t>(RecordType::MemberReference);
            Store32(p + 1, static_cast<uint32_t>(first + i));
        }
        _counter += count;
        _last = first + count - 1;
        // One entry covers the whole run, with the first cube's id. Cubes queue nothing
        // themselves, so the output order is that of separate entries.
        _w._queue.push_back({Kind::Cubes, 0, first, &list});
    }
    // Five cubes with capacity 8 leave three nulls, written as one two-byte record.
    Nulls(std::max(list.capacity(), count) - count);
}

void SaveStreamWriterPass::Cubes(const SaveList<CubeData>& list, int32_t firstId) {
    // Counts four bytes for each field, so CubeData may hold only Int32 and Single fields; a
    // Boolean or a reference would break both this size and the loop below.
    constexpr size_t kValues = 4 * std::tuple_size_v<decltype(SaveTable<CubeData>::FIELDS)>;
    for (int32_t i = 0; i < list.Count(); ++i) {
        const CubeData& cube = list[i];
        ClassRecordOnce(_shapes.cube, _cubeClass, firstId + i);
        // Reserved after the class record, since writing that may move the buffer.
        uint8_t* p = Room(kValues);
        ForEachSaveField<CubeData>([&](const auto& field) {
            uint32_t bits = 0;
            if constexpr (std::decay_t<decltype(field)>::WIRE == SaveWire::Single) {
                bits = std::bit_cast<uint32_t>(cube.*field.member);
            } else {
                bits = static_cast<uint32_t>(cube.*field.member);
            }
            Store32(p, bits);
            p += 4;
        });
    }
}

template <class K, class V>
void SaveStreamWriterPass::Dictionary(const forms::DictionaryForm& form,
                                      const SaveDictionary<K, V>& d, int32_t id) {
    // KeyValuePairs is left out of a dictionary that never held an entry.
    bool hasPairs = d.hashSize() != 0;
    // The two shapes differ in whether they list KeyValuePairs. A dictionary whose entries were
    // all removed still has buckets, so it gets the second shape and an array of length 0.
    ClassRecord(_shapes.dictionary[form.index][hasPairs ? 1 : 0], id);
    Int32(d.version());
    // Comes before the pairs so that the comparer is numbered and queued ahead of them, and the
    // values follow the member order.
    ComparerReference(form.comparer);
    Int32(d.hashSize());
    if (hasPairs) Reference(Kind::Pairs, &d, static_cast<uint8_t>(form.index));
}

// The pairs are value types, written inline in their array.
template <class K, class V>
void SaveStreamWriterPass::Pairs(const forms::DictionaryForm& form, const SaveDictionary<K, V>& d,
                                 int32_t id) {
    Record(RecordType::BinaryArray);
    Int32(id);
    Byte(static_cast<uint8_t>(nrbf::BinaryArrayType::Single));
    Int32(1);
    // Matches the loop below, because the iterator skips freed places and Count leaves them out.
    Int32(d.Count());
    Bytes(_shapes.pairSlots[form.index]);
    for (const auto& entry : d) {
        // Each pair takes its number even when its class is already known. With the counter at 20
        // and new strings under Page keys, the first pair is -20, its key -21 and its text 22, and
        // the second pair is -23.
        ClassRecordOnce(_shapes.pair[form.index], _pairClass[form.index], InlineObject());
        Slot(form.key, entry.key);
        Slot(form.value, entry.value);
    }
}

template <class T>
void SaveStreamWriterPass::Slot(forms::Slot slot, const T& value) {
    // The C++ type alone decides how the value is written; a Page becomes an inline object that
    // repeats its class by reference after the first.
    if constexpr (std::is_same_v<T, Page>) {
        ClassRecordOnce(_shapes.page, _pageClass, InlineObject());
        Int32(static_cast<int32_t>(value));
    } else if constexpr (std::is_same_v<T, std::string>) {
        Text(value);
    } else if constexpr (std::is_same_v<T, bool>) {
        Byte(value ? 1 : 0);
    } else if constexpr (std::is_same_v<T, int32_t>) {
        Int32(value);
    } else {
        Null();  // shop items are assets, never stored
    }
    (void)slot;
}

void SaveStreamWriterPass::HashSet(const StringHashSet& set, int32_t id) {
    // Elements is left out of a set that never held an element.
    bool hasElements = set.capacity() != 0;
    // Follows the same plan as Dictionary, with the capacity in place of the bucket count.
    ClassRecord(_shapes.hashSet[hasElements ? 1 : 0], id);
    Int32(set.version());
    ComparerReference(forms::Comparer::String);
    Int32(set.capacity());
    if (hasElements) Reference(Kind::Elements, &set);
}

void SaveStreamWriterPass::Elements(const StringHashSet& set, int32_t id) {
    Record(RecordType::ArraySingleString);
    Int32(id);
    Int32(set.Count());
    // Elements share the string table with the rest of the stream, so a text already written
    // becomes a reference.
    set.ForEach([&](const std::string& item) { Text(item); });
}

void SaveStreamWriterPass::Booleans(const std::vector<bool>& flags, int32_t id) {
    Record(RecordType::ArraySinglePrimitive);
    Int32(id);
    Int32(static_cast<int32_t>(flags.size()));
    Byte(static_cast<uint8_t>(nrbf::PrimitiveType::Boolean));
    // One byte per flag; vector<bool> packs its bits, so they cannot be copied as a block.
    uint8_t* p = Room(flags.size());
    for (bool flag : flags)
        *p++ = flag ? 1 : 0;
}

void SaveStreamWriter::Write(const SaveRecord& record, std::vector<uint8_t>& out) {
    // The pass must go out of scope before `out` is used, as its destructor sets the final size.
    SaveStreamWriterPass pass(*this, out);
    std::visit([&](const auto& r) { pass.Run(r); }, record);
}

template <class R>
void SaveStreamWriter::Write(const R& record, std::vector<uint8_t>& out) {
    SaveStreamWriterPass pass(*this, out);
    pass.Run(record);
}

// The template is defined only here, so each record type that SaveCodec::Encode is called with
// needs its own line.
template void SaveStreamWriter::Write(const GameData&, std::vector<uint8_t>&);
template void SaveStreamWriter::Write(const LevelData&, std::vector<uint8_t>&);
template void SaveStreamWriter::Write(const AnalyticsData&, std::vector<uint8_t>&);
template void SaveStreamWriter::Write(const ShopData&, std::vector<uint8_t>&);

void SaveCodec::Encode(const SaveRecord& record, std::vector<uint8_t>& out) {
    _writer.Write(record, out);
}

std::string_view SaveRecordClassName(const SaveRecord& record) {
    // Gives the class name of whichever record the variant holds at the moment.
    return std::visit(
        [](const auto& r) { return SaveRecordClassName<std::decay_t<decltype(r)>>(); }, record);
}

}  // namespace game
