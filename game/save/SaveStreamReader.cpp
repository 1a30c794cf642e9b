/*
 * Reads a save record directly from the game's binary object stream, accepting just the layout the
 * game writes. The root's fields come first; a field that refers to a collection queues the
 * expected id and the address to fill. The queue is then worked off in order, and reading one
 * object may queue those it refers to, which matches the order of objects in the stream. Position,
 * ids and the classes already met are shared by all steps. A mismatch anywhere returns false,
 * possibly with the record partly filled.
 */
#include "game/save/SaveStreamReader.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "game/save/SaveWireForms.h"

namespace game {

namespace {

using nrbf::RecordType;
namespace forms = SaveWireForms;

// Reads four bytes in little-endian order from any address: 2C 01 00 00 gives 300. memcpy avoids
// an aligned load, which the stream does not guarantee. The caller must have checked that four
// bytes are left.
inline uint32_t Load32(const uint8_t* at) {
    uint32_t v;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&v, at, 4);
    } else {
        v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<uint32_t>(at[i]) << (8 * i);
    }
    return v;
}

constexpr uint8_t Code(RecordType type) {
    return static_cast<uint8_t>(type);
}

}  // namespace

// One run of the direct reader over one stream. Every step returns false at the first byte
// that is not what the game's layout has there.
class SaveStreamReaderPass {
public:
    using Kind = SaveStreamReader::Kind;

    SaveStreamReaderPass(SaveStreamReader& reader, std::span<const uint8_t> bytes)
        : _r(reader),
          _at(bytes.data()),
          _end(bytes.data() + bytes.size()),
          _shapes(forms::ShapesOf()),
          // The general reader's budget of array slots: a null run covers any count.
          _slotBudget(2 * static_cast<uint64_t>(bytes.size()) + 64) {
        // The queue and the strings live in the reader and outlast a run, so entries of an earlier
        // stream must go: their addresses and ids mean nothing in this one.
        _r._queue.clear();
        _r._strings.clear();
    }

    bool Run(SaveRecord& record);

private:
    size_t Left() const { return static_cast<size_t>(_end - _at); }
    bool Byte(uint8_t& out) {
        if (_at == _end) return false;
        out = *_at++;
        return true;
    }
    // Moves on only when the byte matches, so callers can test for one record type and then try
    // another at the same position.
    bool Is(uint8_t expected) {
        if (_at == _end || *_at != expected) return false;
        ++_at;
        return true;
    }
    bool Int32(int32_t& out) {
        if (Left() < 4) return false;
        out = static_cast<int32_t>(Load32(_at));
        _at += 4;
        return true;
    }
    // Consumes the four bytes even when they differ, so unlike Is and Same it cannot be used to
    // try alternatives.
    bool IsInt32(int32_t expected) {
        int32_t v = 0;
        return Int32(v) && v == expected;
    }
    bool Count(int32_t& out) { return Int32(out) && out >= 0; }
    // Leaves the position alone on a mismatch, which lets callers compare several class shapes in
    // turn.
    bool Same(const std::vector<uint8_t>& bytes) {
        if (Left() < bytes.size() || std::memcmp(_at, bytes.data(), bytes.size()) != 0) {
            return false;
        }
        _at += bytes.size();
        return true;
    }
    // The length comes seven bits per byte, lowest first, with the high bit announcing another
    // byte: AC 02 is 0x2C + (2 << 7) = 300. The result is a view into the input, so it lives no
    // longer than those bytes.
    bool String(std::string_view& out) {
        uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            uint8_t b = 0;
            if (!Byte(b)) return false;
            // The fifth byte supplies bits 28 to 30 and may set nothing above them, which keeps
            // the length below 2^31.
            if (shift == 28 && (b & 0xF8) != 0) return false;
            length |= static_cast<uint32_t>(b & 0x7F) << shift;
            if ((b & 0x80) == 0) break;
            if (shift == 28) return false;
        }
        if (length > Left()) return false;
        out = std::string_view(reinterpret_cast<const char*>(_at), length);
        _at += length;
        return true;
    }
    // An array of `length` slots each taking at least `slotBytes` of what is left.
    bool Slots(int32_t length, size_t slotBytes) {
        // Widening to 64 bits keeps the product from overflowing; the length must already be known
        // not to be negative. The budget covers all arrays of a stream together, 264 slots for 100
        // bytes, so many arrays cannot each claim the full amount.
        auto n = static_cast<uint64_t>(length);
        if (n * slotBytes > Left() || n > _slotBudget) return false;
        _slotBudget -= n;
        return true;
    }

    // Ids: objects take rising positive ids, value types written inline falling negative ones,
    // so that no id is used twice.
    bool NewId(int32_t id) {
        if (id <= _maxId) return false;
        _maxId = id;
        return true;
    }
    bool InlineId(int32_t id) {
        if (id >= _minInline) return false;
        _minInline = id;
        return true;
    }
    bool Reference(int32_t& id) { return Is(Code(RecordType::MemberReference)) && Int32(id); }
    // Reads a reference to an object not met before and queues its reading. The address must stay
    // valid until the queue reaches it, so whatever holds the object must not move or be replaced
    // in between.
    bool NewReference(Kind kind, void* object, uint8_t form = 0, int32_t count = 0,
                      int32_t version = 0) {
        int32_t id = 0;
        if (!Reference(id) || !NewId(id)) return false;
        _r._queue.push_back({kind, form, id, object, count, version});
        return true;
    }
    // For objects that carry their full class description, with the id that an earlier reference
    // announced.
    bool ClassRecord(const forms::Shape& shape, int32_t id) {
        return Is(Code(shape.type)) && IsInt32(id) && Same(shape.bytes);
    }
    // The first object of a class carries its class record, later ones refer to it.
    bool ClassRecordOnce(const forms::Shape& shape, int32_t& first, int32_t& id, bool inlined) {
        // No object has id 0, so 0 can mean that the class has not been met. With cubes 10 and 11,
        // the first carries id 10 and the full shape; the second carries id 11 followed by 10, the
        // object whose class it repeats.
        bool repeat = first != 0;
        if (!Is(repeat ? Code(RecordType::ClassWithId) : Code(shape.type)) || !Int32(id)) {
            return false;
        }
        // A value written inline has no earlier reference to announce its id, so it only has to
        // fall below the previous inline id. Other objects must carry exactly the id that was
        // queued.
        if (!(inlined ? InlineId(id) : id == _expectedId)) return false;
        if (repeat) return IsInt32(first);
        first = id;
        return Same(shape.bytes);
    }
    bool Text(std::string_view& out);
    bool ComparerReference(forms::Comparer comparer);

    template <class R>
    bool Fields(R& record);
    template <class Field>
    bool Member(const Field& field, typename Field::Type& value);

    bool Read(const SaveStreamReader::Pending& p);
    bool CubeList(SaveList<CubeData>& list, int32_t id);
    bool CubeSlots(const SaveStreamReader::Pending& p);
    bool Cubes(CubeData* cubes, int32_t count, int32_t firstId);
    template <class K, class V>
    bool Dictionary(const forms::DictionaryForm& form, SaveDictionary<K, V>& d, int32_t id);
    template <class K, class V>
    bool Pairs(const forms::DictionaryForm& form, SaveDictionary<K, V>& d, int32_t id,
               int32_t version);
    template <class T>
    bool Slot(T& out);
    bool HashSet(StringHashSet& set, int32_t id);
    bool Elements(StringHashSet& set, int32_t id, int32_t version);
    bool Booleans(std::vector<bool>& flags, int32_t id);
    bool ArrayHeader(int32_t id, const std::vector<uint8_t>& elementType, int32_t& length);

    template <class R>
    bool Root(SaveRecord& record) {
        // Keeps an alternative of the right type instead of building a new one, so its collections
        // can be refilled in place.
        R* r = std::get_if<R>(&record);
        if (!r) r = &record.emplace<R>();
        return Fields(*r);
    }

    SaveStreamReader& _r;
    const uint8_t* _at;
    const uint8_t* _end;
    const forms::Shapes& _shapes;
    uint64_t _slotBudget;
    int32_t _maxId = 0;
    int32_t _minInline = 0;
    int32_t _expectedId = 0;  // the id the next class record must carry
    int32_t _cubeClass = 0, _pageClass = 0;
    // One entry for each dictionary form or comparer, holding the id of the first such object; 0
    // means none yet.
    int32_t _pairClass[forms::DICTIONARY_FORM_COUNT] = {};
    int32_t _comparers[forms::COMPARER_COUNT] = {};
};

bool SaveStreamReaderPass::Run(SaveRecord& record) {
    int32_t rootId = 0, headerId = 0;
    // The operands of these || chains run from left to right and each moves the position, so their
    // order is the byte order of the stream. The header id is read but not compared; the version
    // must be 1.0.
    if (!Is(Code(RecordType::SerializedStreamHeader)) || !Int32(rootId) || !Int32(headerId) ||
        !IsInt32(1) || !IsInt32(0) || rootId <= 0) {
        return false;
    }
    // The libraries, each once, before the root; their names are not compared.
    bool game = false, core = false;
    while (_at != _end && *_at == Code(RecordType::BinaryLibrary)) {
        ++_at;
        int32_t id = 0;
        std::string_view name;
        if (!Int32(id) || !String(name)) return false;
        // Any id other than the game library's lands on `core`, but an unknown one is refused by
        // the next test before the flag is set.
        bool& seen = id == forms::GAME_LIBRARY_ID ? game : core;
        if ((id != forms::GAME_LIBRARY_ID && id != forms::CORE_LIBRARY_ID) || seen) return false;
        seen = true;
    }
    if (!game || !Is(Code(RecordType::ClassWithMembersAndTypes)) || !IsInt32(rootId)) {
        return false;
    }
    // The root takes the first id, so the ids of later objects must all be greater.
    _maxId = rootId;
    bool ok = false;
    // The shape's bytes tell which class the root is. A failed comparison consumes nothing, so the
    // next shape is tried from the same place; the shop record also needs the core library to have
    // been declared.
    if (Same(_shapes.records[0].bytes)) {
        ok = Root<GameData>(record);
    } else if (Same(_shapes.records[1].bytes)) {
        ok = Root<LevelData>(record);
    } else if (Same(_shapes.records[2].bytes)) {
        ok = Root<AnalyticsData>(record);
    } else if (core && Same(_shapes.records[3].bytes)) {
        ok = Root<ShopData>(record);
    }
    if (!ok) return false;
    // Works from front to back by index, since appending may move the queue's storage.
    for (size_t next = 0; next < _r._queue.size(); ++next) {
        const SaveStreamReader::Pending pending = _r._queue[next];  // reading grows the queue
        if (!Read(pending)) return false;
    }
    return Is(Code(RecordType::MessageEnd));
}

template <class R>
bool SaveStreamReaderPass::Fields(R& record) {
    // Members carry no names in the data, so the order of the field table decides which bytes go
    // to which member. Changing that order changes what is read.
    return AllSaveFields<R>([&](const auto& field) { return Member(field, record.*field.member); });
}

template <class Field>
bool SaveStreamReaderPass::Member(const Field& field, typename Field::Type& value) {
    (void)field;
    // The wire form is known at compile time, so each field compiles just the branch that suits
    // its type.
    constexpr SaveWire W = Field::WIRE;
    if constexpr (W == SaveWire::Int32) {
        return Int32(value);
    } else if constexpr (W == SaveWire::Boolean) {
        uint8_t b = 0;
        if (!Byte(b)) return false;
        value = b != 0;
        return true;
    } else if constexpr (W == SaveWire::Single) {
        int32_t bits = 0;
        if (!Int32(bits)) return false;
        // Copies the bit pattern rather than converting the integer's value, so negative zero
        // keeps its sign.
        value = std::bit_cast<float>(bits);
        return true;
    } else if constexpr (W == SaveWire::CubeList || W == SaveWire::PageItemDictionary) {
        // Not optional: a null reads as a new, empty collection.
        if (Is(Code(RecordType::ObjectNull))) {
            value = {};
            return true;
        }
        if constexpr (W == SaveWire::CubeList) return NewReference(Kind::CubeList, &value);
        return NewReference(Kind::Dictionary, &value, forms::PAGE_ITEM_FORM.index);
    } else {
        if (Is(Code(RecordType::ObjectNull))) {
            value.reset();
            return true;
        }
        // The object must exist now because its address goes into the queue. One that is already
        // present is kept, and its old content is replaced when its turn comes.
        if (!value) value.emplace();
        if constexpr (W == SaveWire::BooleanArray) return NewReference(Kind::Booleans, &*value);
        if constexpr (W == SaveWire::StringHashSet) return NewReference(Kind::HashSet, &*value);
        if constexpr (forms::IsDictionaryWire(W)) {
            return NewReference(Kind::Dictionary, &*value, forms::DictionaryFormOf<W>().index);
        }
    }
}

bool SaveStreamReaderPass::Read(const SaveStreamReader::Pending& p) {
    // Set before dispatch for the steps that compare ids through ClassRecordOnce. Cubes advances
    // it for each element.
    _expectedId = p.id;
    switch (p.kind) {
        case Kind::CubeList:
            // The queue holds untyped addresses, so each cast must name the type that was queued
            // under this kind. For dictionaries the form number selects the type as well.
            return CubeList(*static_cast<SaveList<CubeData>*>(p.object), p.id);
        case Kind::CubeSlots:
            return CubeSlots(p);
        case Kind::Cubes:
            return Cubes(static_cast<CubeData*>(p.object), p.count, p.id);
        case Kind::Comparer:
            return ClassRecord(_shapes.comparer[p.form], p.id);
        case Kind::HashSet:
            return HashSet(*static_cast<StringHashSet*>(p.object), p.id);
        case Kind::Elements:
            return Elements(*static_cast<StringHashSet*>(p.object), p.id, p.version);
        case Kind::Booleans:
            return Booleans(*static_cast<std::vector<bool>*>(p.object), p.id);
        case Kind::Dictionary:
        case Kind::Pairs:
            break;
    }
    bool pairs = p.kind == Kind::Pairs;
    auto each = [&](const forms::DictionaryForm& form, auto* d) {
        return pairs ? Pairs(form, *d, p.id, p.version) : Dictionary(form, *d, p.id);
    };
    switch (p.form) {
        case forms::PAGE_ITEM_FORM.index:
            return each(forms::PAGE_ITEM_FORM,
                        static_cast<SaveDictionary<Page, const AbstractItemData*>*>(p.object));
        case forms::INT_BOOL_FORM.index:
            return each(forms::INT_BOOL_FORM,
                        static_cast<SaveDictionary<int32_t, bool>*>(p.object));
        case forms::PAGE_STRING_FORM.index:
            return each(forms::PAGE_STRING_FORM,
                        static_cast<SaveDictionary<Page, std::string>*>(p.object));
        // Takes the one remaining form, text to integer. A further dictionary form needs its own
        // case, or its object would be cast to the wrong type.
        default:
            return each(forms::STRING_INT_FORM,
                        static_cast<SaveDictionary<std::string, int32_t>*>(p.object));
    }
}

bool SaveStreamReaderPass::CubeList(SaveList<CubeData>& list, int32_t id) {
    int32_t slotsId = 0, size = 0, version = 0;
    if (!ClassRecord(_shapes.cubeList, id) || !Reference(slotsId) || !NewId(slotsId) ||
        !Int32(size) || !Int32(version)) {
        return false;
    }
    // The count and version cannot be applied yet: the capacity is the length of the slot array,
    // which comes later as an object of its own. CubeSlots checks the count against it.
    _r._queue.push_back({Kind::CubeSlots, 0, slotsId, &list, size, version});
    return true;
}

// Accepts a one-dimensional array with the given id and element type. The length is known not to
// be negative once this returns true.
bool SaveStreamReaderPass::ArrayHeader(int32_t id, const std::vector<uint8_t>& elementType,
                                       int32_t& length) {
    return Is(Code(RecordType::BinaryArray)) && IsInt32(id) &&
           Is(static_cast<uint8_t>(nrbf::BinaryArrayType::Single)) && IsInt32(1) && Count(length) &&
           Same(elementType);
}

// The list's cubes are referred to in order under consecutive ids, the slots past its count
// are null runs.
bool SaveStreamReaderPass::CubeSlots(const SaveStreamReader::Pending& p) {
    int32_t length = 0;
    const int32_t size = p.count;
    // A reference takes five bytes, one for the record type and four for the id. Checking them all
    // here lets the loop below read without further tests; a negative size is refused before the
    // cast.
    if (!ArrayHeader(p.id, _shapes.cubeSlots, length) || !Slots(length, 1) || size < 0 ||
        size > length || Left() < 5 * static_cast<size_t>(size)) {
        return false;
    }
    int32_t first = 0;
    if (size > 0) {
        if (_at[0] != Code(RecordType::MemberReference)) return false;
        first = static_cast<int32_t>(Load32(_at + 1));
        // The second test keeps first + i within 32 bits for the whole loop.
        if (!NewId(first) || first > INT32_MAX - size) return false;
        for (int32_t i = 0; i < size; ++i, _at += 5) {
            if (_at[0] != Code(RecordType::MemberReference) ||
                Load32(_at + 1) != static_cast<uint32_t>(first + i)) {
                return false;
            }
        }
        // NewId recorded the first id alone, so the rest of the block is claimed here. With first
        // 10 and size 3 the cubes have ids 10 to 12, and the next object needs at least 13.
        _maxId = first + size - 1;
    }
    // Empty slots may come singly or as counted runs. A list of capacity 8 with 5 cubes has 3 to
    // account for, for instance as one run of 3.
    for (int32_t nulls = length - size; nulls > 0;) {
        uint8_t code = 0;
        int32_t run = 1;
        if (!Byte(code)) return false;
        if (code == Code(RecordType::ObjectNullMultiple256)) {
            uint8_t n = 0;
            if (!Byte(n)) return false;
            run = n;
        } else if (code == Code(RecordType::ObjectNullMultiple)) {
            if (!Int32(run)) return false;
        } else if (code != Code(RecordType::ObjectNull)) {
            return false;
        }
        // A run of 0 would make no progress, and one longer than the slots left would reach past
        // the array.
        if (run <= 0 || run > nulls) return false;
        nulls -= run;
    }
    auto* list = static_cast<SaveList<CubeData>*>(p.object);
    std::vector<CubeData>& cubes = list->Restore(length, p.version);
    cubes.resize(static_cast<size_t>(size));
    // The queued address points into the vector's storage, so the list must not grow or be
    // reassigned before Cubes has run. That is why the vector gets its final size first.
    if (size > 0) _r._queue.push_back({Kind::Cubes, 0, first, cubes.data(), size, 0});
    return true;
}

bool SaveStreamReaderPass::Cubes(CubeData* cubes, int32_t count, int32_t firstId) {
    // Four bytes for each field in the cube's table. One check per cube then covers all loads
    // below, which holds only while each cube field is a 32-bit integer or a float.
    constexpr size_t kValues = 4 * std::tuple_size_v<decltype(SaveTable<CubeData>::FIELDS)>;
    for (int32_t i = 0; i < count; ++i) {
        int32_t id = 0;
        _expectedId = firstId + i;
        if (!ClassRecordOnce(_shapes.cube, _cubeClass, id, false) || Left() < kValues) {
            return false;
        }
        CubeData& cube = cubes[i];
        ForEachSaveField<CubeData>([&](const auto& field) {
            uint32_t bits = Load32(_at);
            _at += 4;
            if constexpr (std::decay_t<decltype(field)>::WIRE == SaveWire::Single) {
                cube.*field.member = std::bit_cast<float>(bits);
            } else {
                cube.*field.member = static_cast<int32_t>(bits);
            }
        });
    }
    return true;
}

bool SaveStreamReaderPass::ComparerReference(forms::Comparer comparer) {
    int32_t& known = _comparers[static_cast<int>(comparer)];
    int32_t id = 0;
    if (!Reference(id)) return false;
    if (known != 0) return id == known;  // one comparer object serves every collection
    if (!NewId(id)) return false;
    known = id;
    // Queued at the first meeting only, because the comparer's own record appears once in the
    // stream.
    _r._queue.push_back({Kind::Comparer, static_cast<uint8_t>(comparer), id, nullptr, 0, 0});
    return true;
}

template <class K, class V>
bool SaveStreamReaderPass::Dictionary(const forms::DictionaryForm& form, SaveDictionary<K, V>& d,
                                      int32_t id) {
    if (!Is(Code(RecordType::SystemClassWithMembersAndTypes)) || !IsInt32(id)) return false;
    bool hasPairs = false;
    // The class has two shapes, with and without a member for the pair array. The shape alone does
    // not say that there are pairs, since that member may still be null.
    if (Same(_shapes.dictionary[form.index][1].bytes)) {
        hasPairs = true;
    } else if (!Same(_shapes.dictionary[form.index][0].bytes)) {
        return false;
    }
    int32_t version = 0, hashSize = 0;
    if (!Int32(version) || !ComparerReference(form.comparer) || !Count(hashSize)) return false;
    // The table gets its stored hash size before any pair is added to it.
    d.Reset(hashSize);
    if (hasPairs && !Is(Code(RecordType::ObjectNull))) {
        // The version travels with the queued entry and is set after the pairs, so that adding
        // them cannot disturb it. A dictionary without pairs gets it right away below.
        return NewReference(Kind::Pairs, &d, static_cast<uint8_t>(form.index), 0, version);
    }
    d.SetVersion(version);
    return true;
}

template <class K, class V>
bool SaveStreamReaderPass::Pairs(const forms::DictionaryForm& form, SaveDictionary<K, V>& d,
                                 int32_t id, int32_t version) {
    int32_t length = 0;
    if (!ArrayHeader(id, _shapes.pairSlots[form.index], length) || !Slots(length, 1)) {
        return false;
    }
    for (int32_t i = 0; i < length; ++i) {
        int32_t pairId = 0;
        K key{};
        V value{};
        // Pairs are written inside the array itself, so they carry inline ids, and each form
        // remembers its own first pair. A key that occurs twice makes Add fail and the stream is
        // refused.
        if (!ClassRecordOnce(_shapes.pair[form.index], _pairClass[form.index], pairId, true) ||
            !Slot(key) || !Slot(value) || !d.Add(key, value)) {
            return false;
        }
    }
    d.SetVersion(version);
    return true;
}

template <class T>
bool SaveStreamReaderPass::Slot(T& out) {
    // A page is not a bare integer here but an inline object with its own class record, described
    // in full the first time and by reference afterwards.
    if constexpr (std::is_same_v<T, Page>) {
        int32_t id = 0, value = 0;
        if (!ClassRecordOnce(_shapes.page, _pageClass, id, true) || !Int32(value)) return false;
        out = static_cast<Page>(value);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        std::string_view text;
        if (!Text(text)) return false;
        out.assign(text);
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        uint8_t b = 0;
        if (!Byte(b)) return false;
        out = b != 0;
        return true;
    } else if constexpr (std::is_same_v<T, int32_t>) {
        return Int32(out);
    } else {
        out = nullptr;
        return Is(Code(RecordType::ObjectNull));  // shop items are never stored
    }
}

// A string met first is written inline, later meetings refer to it.
bool SaveStreamReaderPass::Text(std::string_view& out) {
    int32_t id = 0;
    if (Is(Code(RecordType::BinaryObjectString))) {
        if (!Int32(id) || !NewId(id) || !String(out)) return false;
        // NewId lets ids only rise, so appending keeps this list sorted by id, which the binary
        // search below depends on.
        _r._strings.emplace_back(id, out);
        return true;
    }
    if (!Reference(id)) return false;
    auto& strings = _r._strings;
    auto it = std::lower_bound(strings.begin(), strings.end(), id,
                               [](const auto& entry, int32_t key) { return entry.first < key; });
    // A reference must name a string already read; one that points ahead, or to another kind of
    // object, is refused.
    if (it == strings.end() || it->first != id) return false;
    out = it->second;
    return true;
}

bool SaveStreamReaderPass::HashSet(StringHashSet& set, int32_t id) {
    if (!Is(Code(RecordType::ClassWithMembersAndTypes)) || !IsInt32(id)) return false;
    bool hasElements = false;
    // As with dictionaries, the shape with an element array may still hold null for it, and the
    // version waits until the elements have been added.
    if (Same(_shapes.hashSet[1].bytes)) {
        hasElements = true;
    } else if (!Same(_shapes.hashSet[0].bytes)) {
        return false;
    }
    int32_t version = 0, capacity = 0;
    if (!Int32(version) || !ComparerReference(forms::Comparer::String) || !Count(capacity)) {
        return false;
    }
    set.Reset(capacity);
    if (hasElements && !Is(Code(RecordType::ObjectNull))) {
        return NewReference(Kind::Elements, &set, 0, 0, version);
    }
    set.SetVersion(version);
    return true;
}

bool SaveStreamReaderPass::Elements(StringHashSet& set, int32_t id, int32_t version) {
    int32_t length = 0;
    if (!Is(Code(RecordType::ArraySingleString)) || !IsInt32(id) || !Count(length) ||
        !Slots(length, 1)) {
        return false;
    }
    for (int32_t i = 0; i < length; ++i) {
        std::string_view text;
        if (!Text(text)) return false;
        // One string held by the reader serves all elements, so its storage can be reused from one
        // to the next.
        _r._text.assign(text);
        set.Add(_r._text);  // a repeated element is dropped
    }
    set.SetVersion(version);
    return true;
}

bool SaveStreamReaderPass::Booleans(std::vector<bool>& flags, int32_t id) {
    int32_t length = 0;
    if (!Is(Code(RecordType::ArraySinglePrimitive)) || !IsInt32(id) || !Count(length) ||
        !Is(static_cast<uint8_t>(nrbf::PrimitiveType::Boolean)) || !Slots(length, 1)) {
        return false;
    }
    // Slots has made sure that one byte per flag is left, so the loop reads without bounds tests.
    // Any byte other than 0 counts as true.
    flags.assign(static_cast<size_t>(length), false);
    for (int32_t i = 0; i < length; ++i)
        flags[static_cast<size_t>(i)] = *_at++ != 0;
    return true;
}

// The pass uses this reader's queue and strings as working storage, so one reader must not serve
// two reads at the same time. After false, the record's content should not be relied on.
bool SaveStreamReader::Read(std::span<const uint8_t> bytes, SaveRecord& record) {
    return SaveStreamReaderPass(*this, bytes).Run(record);
}

}  // namespace game
