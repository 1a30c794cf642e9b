/*
 * Checks the shipped text tables against the English one: the same keys, the same placeholders, no
 * blank texts and not too many plain copies. ReadShipped parses a file directly with ReadTextTable
 * and counts duplicate keys, so the first two tests work without the service. The last test loads
 * each language through LocaleService by its name.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "LocaleFixture.h"
#include "game/localisation/CompositeFormat.h"
#include "game/localisation/LanguageTable.h"
#include "game/localisation/TextTableReader.h"

namespace game {
namespace {

using testing::LocaleFixture;

// The shipped table of a code, key -> text, with every fault of reading it counted.
struct ShippedTable {
    std::map<std::string, std::string> texts;
    int duplicates = 0;
    bool read = false;
};

// The log belongs to the caller and collects across calls, so a warning from one table also fails
// those read after it with the same log.
ShippedTable ReadShipped(std::string_view code, engine::LogCapture& log) {
    ShippedTable t;
    const std::string path =
        std::string(TWOFOLD_CONTENT_DIR) + "/Localization/text_" + std::string(code) + ".json";
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::vector<LocaleData> entries;
    // A file that cannot be opened gives read as false without being parsed.
    t.read = in.is_open() && ReadTextTable(buffer.str(), path, entries);
    for (const auto& e : entries)
        if (!t.texts.emplace(e.LocaleId(), e.Text()).second) ++t.duplicates;
    EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Warning), 0) << path;
    return t;
}

bool IsBlank(const std::string& s) {
    // Also true for an empty text.
    return s.find_first_not_of(" \t\r\n") == std::string::npos;
}

TEST(TextTables, EveryLanguageHasEveryEnglishKeyWithTheSamePlaceholders) {
    engine::LogCapture log;
    const ShippedTable english = ReadShipped("EN", log);
    ASSERT_TRUE(english.read);
    // Keeps the loops below from passing on a nearly empty English table.
    ASSERT_GT(english.texts.size(), 50u);

    for (const Language& language : SupportedLanguages()) {
        SCOPED_TRACE(std::string(language.code));
        const ShippedTable table = ReadShipped(language.code, log);
        ASSERT_TRUE(table.read);
        EXPECT_EQ(table.duplicates, 0);
        int copiedFromEnglish = 0;
        for (const auto& [key, englishText] : english.texts) {
            auto it = table.texts.find(key);
            if (it == table.texts.end()) {
                // Reported and skipped, so one run lists all the missing keys.
                ADD_FAILURE() << key << " is missing";
                continue;
            }
            EXPECT_FALSE(IsBlank(it->second)) << key;
            EXPECT_EQ(PlaceholderIndices(it->second), PlaceholderIndices(englishText))
                << key << ": " << it->second;
            if (it->second == englishText) ++copiedFromEnglish;
        }
        for (const auto& [key, text] : table.texts)
            EXPECT_TRUE(english.texts.contains(key)) << key << " is not an English key";
        // A few words are the same everywhere ("OK", "Neon"); a table of copies is not.
        if (language.code != "EN") {
            // Fewer than one text in eight may equal the English: with 80 keys, 9 copies pass, as
            // 72 is below 80, and 10 fail.
            EXPECT_LT(copiedFromEnglish * 8, static_cast<int>(english.texts.size()))
                << copiedFromEnglish << " texts are the English ones";
        }
    }
}

TEST(TextTables, EnglishHoldsTheKeysThatCodeLooksUp) {
    engine::LogCapture log;
    const ShippedTable english = ReadShipped("EN", log);
    std::vector<std::string> keys = {"HIGH_SCORE"};
    for (int i = 1; i <= 8; ++i)
        keys.push_back("BIG_CUBE_WINDOW_GRATS_" + std::to_string(i));
    for (const auto& key : keys)
        EXPECT_TRUE(english.texts.contains(key)) << key;
}

TEST(TextTables, EveryLanguageLoadsThroughTheServiceByItsName) {
    for (const Language& language : SupportedLanguages()) {
        SCOPED_TRACE(std::string(language.name));
        LocaleFixture f(TWOFOLD_CONTENT_DIR);
        // Set before the service is asked for, so that it comes up in this language.
        DeviceLanguageSource::SetOverride(std::string(language.name));
        LocaleService& s = f.Service();
        EXPECT_EQ(s.CurrentLanguage(), language.name);
        EXPECT_EQ(f.log.CountAtLeast(engine::LogLevel::Warning), 0);
        EXPECT_EQ(s.GetString("HIGH_SCORE").find("[Error="), std::string::npos);
    }
}

}  // namespace
}  // namespace game
