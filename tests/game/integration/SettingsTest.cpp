/*
 * Runs IntegrationSettings::Load over a table of file pairs, one in a temporary content directory
 * and one in a temporary data directory, and checks the returned record and the log. Each row
 * gives the text of both files, whether a record comes back, a predicate on that record and a
 * message the log must hold. A separate test loads the real content. The content directory is a
 * process-wide setting, so the fixture points it back when a case ends.
 */
#include <functional>
#include <optional>

#include "engine/platform/Platform.h"
#include "game/integration/IntegrationSettings.h"
#include "tests/game/integration/IntegrationFixture.h"

namespace inttest {
namespace {

// The stream is a temporary, so the file is flushed and closed by the end of the statement, before
// Load opens it.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file) << text;
}

struct SettingsCase {
    const char* what;
    const char* content;  // null: no file
    const char* local;    // the data directory's file; null: none
    bool loads;
    // Called only when a record came back, so rows with loads false may leave it null.
    std::function<bool(const IntegrationSettings&)> check;
    const char* logged;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in place
// of the struct's raw bytes.
void PrintTo(const SettingsCase& c, std::ostream* os) {
    *os << c.what;
}

struct SettingsTest : ::testing::TestWithParam<SettingsCase> {
    TempDir content, data;
    // The destructor body runs before the members go, so the setting stops naming the temporary
    // directory before that directory is removed.
    ~SettingsTest() override { engine::Resources::SetContentDir(TWOFOLD_CONTENT_DIR); }
};

TEST_P(SettingsTest, SettingsLoadFromContentWithTheDataDirectoryFileOverIt) {
    const SettingsCase& c = GetParam();
    if (c.content) Write(content.path / "IntegrationSettings.json", c.content);
    if (c.local) Write(data.path / "IntegrationSettings.json", c.local);
    engine::Resources::SetContentDir(content.str());
    engine::LogCapture log;
    const std::optional<IntegrationSettings> s = IntegrationSettings::Load(data.str());
    // A mismatch must end the test here: a record for a row with a null check would otherwise call
    // an empty std::function, which throws.
    ASSERT_EQ(s.has_value(), c.loads);
    if (s) {
        EXPECT_TRUE(c.check(*s));
    }
    if (c.logged) {
        EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
    }
}

const char* kMissing =
    "Integration Settings not created! Create it in context menu Kelmar/Integration/Integration "
    "Settings and put it to any Resources folder!";

INSTANTIATE_TEST_SUITE_P(
    Settings, SettingsTest,
    ::testing::Values(
        SettingsCase{"no file", nullptr, nullptr, false, nullptr, kMissing},
        SettingsCase{"broken file", "{\"autoRun\": fal", nullptr, false, nullptr, kMissing},
        SettingsCase{"not an object", "[1, 2]", nullptr, false, nullptr, kMissing},
        SettingsCase{"a field of the wrong type keeps its default",
                     R"({"autoRun": "yes", "interstitialDelayAndroid": 30})", nullptr, true,
                     [](const IntegrationSettings& s) {
                         // The string is refused and autoRun stays true, while the 30 from the
                         // same file is still taken: one bad field does not reject the record.
                         return s.autoRun && s.interstitialDelayAndroid == 30;
                     },
                     "field \"autoRun\" must be true or false"},
        SettingsCase{"an integer out of range", R"({"metricsSessionTimeoutSec": -5})", nullptr,
                     true,
                     [](const IntegrationSettings& s) { return s.metricsSessionTimeoutSec == 300; },
                     "field \"metricsSessionTimeoutSec\" must be a non-negative integer"},
        SettingsCase{"the data directory's file wins field by field",
                     R"({"houseAdSeconds": 15, "adSdkKey": "k"})", R"({"houseAdSeconds": 2.5})",
                     true,
                     [](const IntegrationSettings& s) {
                         // The local file names only houseAdSeconds, so 15 becomes 2.5 and the
                         // content's "k" survives.
                         return s.houseAdSeconds == 2.5f && s.adSdkKey == "k";
                     },
                     nullptr},
        SettingsCase{"a broken local file leaves the content's record", R"({"houseAdSeconds": 15})",
                     "{{", true,
                     [](const IntegrationSettings& s) { return s.houseAdSeconds == 15.f; },
                     "is not a JSON object"},
        SettingsCase{"the pacing getters read the Android fields",
                     R"({"interstitialDelayAndroid": 45, "interstitialDelayIos": 90,
                         "firstInterstitialDelayAndroid": 30, "firstInterstitialDelayIos": 10})",
                     nullptr, true,
                     [](const IntegrationSettings& s) {
                         // The iOS values 90 and 10 are there to show up if the wrong fields were
                         // read.
                         return s.interstitialDelay() == 45 && s.firstInterstitialDelay() == 30;
                     },
                     nullptr}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(SettingsContent, TheShippedSettingsLoadCleanlyAndLeaveRunToTheGame) {
    engine::LogCapture log;
    const auto s = IntegrationSettings::Load("");
    ASSERT_TRUE(s);
    // The default is true, as the wrong-type case above shows, so the shipped file itself has to
    // turn this off.
    EXPECT_FALSE(s->autoRun);
    EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Warning), 0);
}

}  // namespace
}  // namespace inttest
