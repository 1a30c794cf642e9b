#include <gtest/gtest.h>

#include "game/save/SaveCodec.h"
#include "game/save/SaveJson.h"
#include "tests/game/save/SaveTestFiles.h"

namespace game {
namespace {

class GoldenFileTest : public testing::TestWithParam<const char*> {};

// Every golden file reads to exactly its JSON on the direct path and through the general
// reader, and writing the record back gives the same bytes.
TEST_P(GoldenFileTest, ReadsToItsJsonAndWritesTheSameBytes) {
    std::vector<uint8_t> bytes = test::ReadGoldenBytes(GetParam());
    ASSERT_FALSE(bytes.empty());
    SaveCodec codec;
    SaveRecord record;
    std::string error;
    ASSERT_TRUE(codec.Decode(bytes, record, error, SaveCodec::Path::General)) << error;
    EXPECT_EQ(DumpSaveRecordJson(record), test::ReadGoldenText(GetParam()));
    ASSERT_TRUE(codec.Decode(bytes, record, error)) << error;
    EXPECT_TRUE(codec.lastDecodeWasDirect());
    EXPECT_EQ(DumpSaveRecordJson(record), test::ReadGoldenText(GetParam()));
    std::vector<uint8_t> written;
    codec.Encode(record, written);
    EXPECT_EQ(written, bytes);
}

// The JSON alone rebuilds the record that writes the golden bytes.
TEST_P(GoldenFileTest, JsonEncodesToTheSameBytes) {
    std::string json = test::ReadGoldenText(GetParam());
    std::string className = json.substr(json.find("\"class\": \"") + 10);
    className = className.substr(0, className.find('"'));
    SaveRecord record;
    std::string error;
    ASSERT_TRUE(ParseSaveRecordJson(className, json, record, error)) << error;
    SaveCodec codec;
    std::vector<uint8_t> written;
    codec.Encode(record, written);
    EXPECT_EQ(written, test::ReadGoldenBytes(GetParam()));
    EXPECT_EQ(DumpSaveRecordJson(record), json);
}

INSTANTIATE_TEST_SUITE_P(Goldens, GoldenFileTest, testing::ValuesIn(test::GOLDEN_NAMES),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace game
