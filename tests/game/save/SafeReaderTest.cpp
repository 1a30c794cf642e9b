/*
 * Feeds the save decoder byte streams that are broken, unusual, cut short or randomly changed, and
 * checks that each ends in a record or in a refusal with a reason. Small streams are put together
 * by hand with the Stream builder; the rest start from golden files. SaveCodec has a direct path
 * for known layouts and a general reader behind it, so several tests make sure that the two give
 * the same verdict. One test calls the general reader by itself and inspects the object graph it
 * builds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "game/save/SaveCodec.h"
#include "game/save/SaveJson.h"
#include "game/save/nrbf/NrbfReader.h"
#include "tests/game/save/SaveTestFiles.h"

namespace game {
namespace {

// Hand-made streams.
struct Stream {
    std::vector<uint8_t> bytes;

    // The builder methods return the stream itself, so a record reads as one chain in the order of
    // its bytes.
    Stream& U8(uint8_t b) {
        bytes.push_back(b);
        return *this;
    }
    Stream& I32(int32_t v) {
        // Lowest byte first, whatever the machine's own order: 2 becomes 2, 0, 0, 0. The cast to
        // unsigned makes the shift well defined for negative ids.
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(uint32_t(v) >> (8 * i)));
        return *this;
    }
    Stream& Str(std::string_view s) {
        // One length byte is enough only for strings of up to 127 bytes; from 128 on, the format
        // continues the length in a further byte.
        U8(static_cast<uint8_t>(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    // After the root id and the header id of -1 come the major version 1 and minor version 0. The
    // case for another version changes the major one to 2.
    Stream& Header(int32_t rootId = 1) { return U8(0).I32(rootId).I32(-1).I32(1).I32(0); }
    Stream& Library(int32_t id) { return U8(12).I32(id).Str("Assembly-CSharp"); }
    // A game class with one member of type Object.
    Stream& ObjectHolder(int32_t id, std::string_view name) {
        // The trailing 2 is the library id, so Library(2) has to come first. The member's value is
        // not written here: the caller must append it as the next record.
        return U8(5).I32(id).Str(name).I32(1).Str("m").U8(2).I32(2);
    }
};

struct BadStream {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* reason;  // part of the expected error
};

// Apart from its one flaw, a stream is kept as regular as possible, so that the expected reason is
// the one the decoder meets.
std::vector<BadStream> BadStreams() {
    std::vector<BadStream> cases;
    cases.push_back({"empty", {}, "ends early"});
    cases.push_back({"no message end", Stream().Header().bytes, "ends early"});
    cases.push_back({"no header", Stream().U8(11).bytes, "no stream header"});
    cases.push_back(
        {"other version", Stream().U8(0).I32(1).I32(-1).I32(2).I32(0).U8(11).bytes, "version"});
    {
        Stream s;
        // The length is stored in groups of seven bits: four bytes of 0xFF give 28 set bits and
        // 0x07 adds three more, which makes 0x7FFFFFFF.
        s.Header().U8(12).I32(2).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x07);
        cases.push_back({"string longer than the stream", s.bytes, "longer than the bytes left"});
    }
    {
        Stream s;
        s.Header().U8(15).I32(1).I32(0x7FFFFFFF).U8(8);
        cases.push_back({"huge primitive array", s.bytes, "longer than the bytes left"});
    }
    {
        Stream s;
        // The null run is exactly as long as the array, so the two agree with each other. Only a
        // comparison of the length with the few bytes left stops a huge allocation.
        s.Header().U8(16).I32(1).I32(0x7FFFFFF0).U8(14).I32(0x7FFFFFF0).U8(11);
        cases.push_back({"huge array of nulls", s.bytes, "longer than the bytes left"});
    }
    {
        Stream s;
        s.Header().Library(2).U8(5).I32(1).Str("GameData").I32(0x10000000);
        cases.push_back({"huge member count", s.bytes, "member count"});
    }
    {
        Stream s;
        // References may point forward, so a missing target can be known only once the whole
        // stream has been read. The end record is there for that reason.
        s.Header().Library(2).ObjectHolder(1, "GameData").U8(9).I32(99).U8(11);
        cases.push_back({"dangling reference", s.bytes, "missing object 99"});
    }
    {
        Stream s;
        s.Header().Library(2).ObjectHolder(1, "GameData").U8(9).I32(3);
        // Object 3 borrows the class layout of object 1 and its member points back to it, closing
        // the loop 1, 3, 1.
        s.U8(1).I32(3).I32(1).U8(9).I32(1).U8(11);
        cases.push_back({"reference cycle", s.bytes, "cycle"});
    }
    {
        Stream s;
        s.Header().Library(2).ObjectHolder(1, "System.Diagnostics.Process").U8(10).U8(11);
        cases.push_back({"unknown class", s.bytes, "unknown class System.Diagnostics.Process"});
    }
    {
        // Inline records nested far past the bound: each holder's member is the next holder.
        Stream s;
        s.Header().Library(2).ObjectHolder(1, "GameData");
        // The ids run from -2 to -5001, so none repeats and depth is the only flaw. The null after
        // the loop fills the innermost member.
        for (int i = 0; i < 5000; ++i)
            s.U8(1).I32(-2 - i).I32(1);
        s.U8(10).U8(11);
        cases.push_back({"deep nesting", s.bytes, "nested too deeply"});
    }
    {
        Stream s;
        // The array has two places and the run claims three.
        s.Header().U8(16).I32(1).I32(2).U8(13).U8(3).U8(11);
        cases.push_back({"null run past the array", s.bytes, "null run beyond"});
    }
    {
        Stream s;
        // The holder has one member, and a run of nulls may stand only in an array.
        s.Header().Library(2).ObjectHolder(1, "GameData").U8(13).U8(2).U8(11);
        cases.push_back({"null run in a class", s.bytes, "null run outside"});
    }
    {
        Stream s;
        // The string takes id 1, which the holder around it already has.
        s.Header().Library(2).ObjectHolder(1, "GameData").U8(6).I32(1).Str("x").U8(11);
        cases.push_back({"id used twice", s.bytes, "used twice"});
    }
    {
        Stream s;
        s.Header().U8(0x20);
        cases.push_back({"record kind the format lacks", s.bytes, "unexpected record"});
    }
    {
        Stream s;
        s.Header().U8(5).I32(1).Str("GameData").I32(0).I32(7).U8(11);
        cases.push_back({"library never declared", s.bytes, "unknown library"});
    }
    return cases;
}

TEST(SafeReaderTest, RejectsMalformedStreamsWithAReason) {
    SaveCodec codec;
    // One codec serves all the cases, so a refused stream must not disturb the next decode.
    for (const BadStream& c : BadStreams()) {
        SaveRecord record;
        std::string error;
        EXPECT_FALSE(codec.Decode(c.bytes, record, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

// Golden files with one id given to two objects: the general reader refuses them, and the
// direct path, which takes these layouts, must not accept them instead.
TEST(SafeReaderTest, IdsUsedTwiceFailOnEveryPath) {
    // The first case needs two edits: the reference to the comparer (9, 6) and the comparer's own
    // record (4, 6) both change to 5, or the reference would dangle and fail for another reason.
    // Inline ids are negative: the bytes F0 FF FF FF are -16 and F3 FF FF FF are -13.
    const struct {
        const char* golden;
        std::vector<uint8_t> from, to;  // the first run of `from` becomes `to`
        std::vector<uint8_t> from2, to2;
    } cases[] = {
        // The comparer of shopSelectedItems takes the id of the list's array (5).
        {"leveldata_new", {9, 6, 0, 0, 0}, {9, 5, 0, 0, 0}, {4, 6, 0, 0, 0}, {4, 5, 0, 0, 0}},
        // The second selected item's string takes the first one's id (15).
        {"shop_bought", {6, 18, 0, 0, 0}, {6, 15, 0, 0, 0}, {}, {}},
        // The second pair written inline takes the first one's id (-13).
        {"shop_bought", {1, 0xF0, 0xFF, 0xFF, 0xFF}, {1, 0xF3, 0xFF, 0xFF, 0xFF}, {}, {}},
    };
    auto patch = [](std::vector<uint8_t>& bytes, const std::vector<uint8_t>& from,
                    const std::vector<uint8_t>& to) {
        if (from.empty()) return;
        auto at = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
        // A failed ASSERT leaves just this lambda, which keeps the copy from writing at the end
        // iterator. The replacement has the length of the original, so no later byte moves.
        ASSERT_NE(at, bytes.end());
        std::copy(to.begin(), to.end(), at);
    };
    SaveCodec codec;
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes = test::ReadGoldenBytes(c.golden);
        patch(bytes, c.from, c.to);
        patch(bytes, c.from2, c.to2);
        SaveRecord record;
        std::string error;
        EXPECT_FALSE(codec.Decode(bytes, record, error)) << c.golden;
        EXPECT_NE(error.find("used twice"), std::string::npos) << c.golden << ": " << error;
    }
}

// The generic reader takes the record forms the game's files do not use: classes without
// member types, arrays of objects, boxed primitives, references before their record.
TEST(SafeReaderTest, GenericReaderResolvesForwardReferencesAndUntypedClasses) {
    Stream s;
    s.Header().Library(2);
    s.U8(3).I32(1).Str("Holder").I32(2).Str("a").Str("b").I32(2);  // untyped, library 2
    // Member a refers to object 5, whose record comes only after the class. Without declared
    // types, b has to name its own: the first 8 is the record kind, the second the primitive type.
    s.U8(9).I32(5).U8(8).U8(8).I32(-7);                            // b: boxed Int32
    // The three elements are a new string with id 6, a null and a reference back to that string.
    s.U8(16).I32(5).I32(3).U8(6).I32(6).Str("hi").U8(10).U8(9).I32(6).U8(11);
    nrbf::Reader reader;
    nrbf::Graph graph;
    std::string error;
    ASSERT_TRUE(reader.Read(s.bytes, graph, error)) << error;
    const nrbf::Object& root = graph.objects[graph.root];
    auto values = graph.ValuesOf(root);
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[1].AsInt32(), -7);
    const nrbf::Object& array = graph.objects[values[0].object];
    auto elements = graph.ValuesOf(array);
    ASSERT_EQ(elements.size(), 3u);
    EXPECT_EQ(graph.objects[elements[0].object].text, "hi");
    EXPECT_EQ(elements[1].kind, nrbf::ValueKind::Null);
    // Both elements lead to the same object, so a shared string stays shared in the graph.
    EXPECT_EQ(elements[2].object, elements[0].object);
}

// Cut short anywhere, a golden file fails cleanly.
TEST(SafeReaderTest, EveryTruncationOfEveryGoldenFails) {
    SaveCodec codec;
    for (const char* name : test::GOLDEN_NAMES) {
        std::vector<uint8_t> bytes = test::ReadGoldenBytes(name);
        // n stops one short of the full size, because the whole file is valid. The last round
        // drops a single byte.
        for (size_t n = 0; n < bytes.size(); ++n) {
            SaveRecord record;
            std::string error;
            EXPECT_FALSE(codec.Decode(std::span(bytes.data(), n), record, error))
                << name << " cut at " << n;
        }
    }
}

// Thousands of mutated golden files: every one ends in a record or a clean failure, the direct
// path and the general reader agree on each, and a record that reads writes a file that reads
// back to the same record.
TEST(SafeReaderTest, MutatedGoldensReadOrFailCleanly) {
    // The fixed seed makes a failure repeatable by name and round. All goldens draw from this one
    // generator, so adding a golden or another draw changes the mutations that follow.
    std::mt19937 random(20261222);
    SaveCodec codec;
    int read = 0, failed = 0, directReads = 0;
    const int32_t extremes[] = {0, -1, 1, 0x7FFFFFFF, INT32_MIN, 0x00FFFFFF, 255, 256};
    for (const char* name : test::GOLDEN_NAMES) {
        const std::vector<uint8_t> golden = test::ReadGoldenBytes(name);
        for (int round = 0; round < 300; ++round) {
            std::vector<uint8_t> bytes = golden;
            int edits = 1 + static_cast<int>(random() % 3);
            // Erasing can empty the bytes, and the modulo below would then divide by zero.
            for (int e = 0; e < edits && !bytes.empty(); ++e) {
                size_t at = random() % bytes.size();
                switch (random() % 5) {
                    case 0:
                        bytes[at] ^= static_cast<uint8_t>(1u << (random() % 8));
                        break;
                    case 1:
                        bytes[at] = static_cast<uint8_t>(random());
                        break;
                    case 2: {
                        int32_t v = extremes[random() % std::size(extremes)];
                        // Overwrites up to four bytes as a little-endian number, the way ids and
                        // lengths are stored. Two bytes before the end, only two are written.
                        for (int i = 0; i < 4 && at + i < bytes.size(); ++i) {
                            bytes[at + i] = static_cast<uint8_t>(uint32_t(v) >> (8 * i));
                        }
                        break;
                    }
                    case 3:
                        bytes.erase(bytes.begin() + at);
                        break;
                    default:
                        bytes.insert(bytes.begin() + at, static_cast<uint8_t>(random()));
                        break;
                }
            }
            SaveRecord record, general;
            std::string error, generalError;
            bool ok = codec.Decode(bytes, record, error);
            // Has to be read before the second Decode, which replaces the answer.
            bool direct = codec.lastDecodeWasDirect();
            ASSERT_EQ(codec.Decode(bytes, general, generalError, SaveCodec::Path::General), ok)
                << name << " round " << round << (direct ? " (direct)" : "") << ": " << error
                << generalError;
            if (!ok) {
                EXPECT_FALSE(error.empty());
                ++failed;
                continue;
            }
            // Dumps are compared as text, where a NaN matches a NaN; comparing the floats would
            // report a difference.
            EXPECT_EQ(DumpSaveRecordJson(general), DumpSaveRecordJson(record)) << name;
            directReads += direct;
            ++read;
            std::vector<uint8_t> again;
            codec.Encode(record, again);
            SaveRecord reread;
            ASSERT_TRUE(codec.Decode(again, reread, error)) << name << ": " << error;
            // The bytes need not equal the mutated input, which may spell the same record
            // differently. Only the record has to survive writing and reading.
            EXPECT_EQ(DumpSaveRecordJson(reread), DumpSaveRecordJson(record)) << name;
        }
    }
    // Without these counts the test could pass with all the mutations refused, or with the direct
    // path never taken.
    EXPECT_GT(read, 0);
    EXPECT_GT(directReads, 0);
    EXPECT_GT(failed, 0);
}

}  // namespace
}  // namespace game
