/*
 * Checks how integration settings are read: which file counts, how two files combine and what
 * becomes of broken or out-of-range values. The parameterized cases go through Load with real
 * files in two temporary directories, one as the game's content and one as its data directory. The
 * range tests skip the files and call Apply on a fresh record, so a refused field shows the
 * default it started with. The last test loads the settings the game ships.
 */
#include <functional>
#include <optional>

#include "engine/platform/Platform.h"
#include "game/integration/IntegrationSettings.h"
#include "tests/game/integration/IntegrationFixture.h"

namespace inttest {
namespace {

// The stream closes at the end of the statement, so the whole text is on disk before Load runs.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file) << text;
}

// A case that does not load leaves check null, as it is never called. A null logged means that the
// log is not looked at, not that it must be empty.
struct SettingsCase {
    const char* what;
    const char* content;  // null: no file
    const char* local;    // the data directory's file; null: none
    bool loads;
    std::function<bool(const IntegrationSettings&)> check;
    const char* logged;
};

void PrintTo(const SettingsCase& c, std::ostream* os) {
    *os << c.what;
}

// The content directory is shared by the whole process, so the destructor restores it before the
// temporary directories are removed.
struct SettingsTest : ::testing::TestWithParam<SettingsCase> {
    TempDir content, data;
    ~SettingsTest() override { engine::Resources::SetContentDir(TWOFOLD_CONTENT_DIR); }
};

TEST_P(SettingsTest, SettingsLoadFromContentWithTheDataDirectoryFileOverIt) {
    const SettingsCase& c = GetParam();
    if (c.content) Write(content.path / "IntegrationSettings.json", c.content);
    if (c.local) Write(data.path / "IntegrationSettings.json", c.local);
    engine::Resources::SetContentDir(content.str());
    engine::LogCapture log;
    const std::optional<IntegrationSettings> s = IntegrationSettings::Load(data.str());
    // Has to stop the test on a mismatch: a record that loaded against expectation would lead to
    // calling an empty check, which throws.
    ASSERT_EQ(s.has_value(), c.loads);
    if (s) {
        EXPECT_TRUE(c.check(*s));
    }
    if (c.logged) {
        EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
    }
}

// One message serves an absent file, broken JSON and JSON that is not an object: all three count
// as no settings.
const char* kMissing =
    "Integration Settings not created! Create it in context menu Kelmar/Integration/Integration "
    "Settings and put it to any Resources folder!";

// Damage is contained at the level where it occurs: a wrong type costs one field, a broken local
// file costs only that file, and a broken content file costs the whole record.
INSTANTIATE_TEST_SUITE_P(
    Settings, SettingsTest,
    ::testing::Values(
        SettingsCase{"no file", nullptr, nullptr, false, nullptr, kMissing},
        SettingsCase{"broken file", "{\"autoRun\": fal", nullptr, false, nullptr, kMissing},
        SettingsCase{"not an object", "[1, 2]", nullptr, false, nullptr, kMissing},
        SettingsCase{"a field of the wrong type keeps its default",
                     R"({"autoRun": "yes", "interstitialDelayAndroid": 30})", nullptr, true,
                     [](const IntegrationSettings& s) {
                         // The default of autoRun is true, so it survives the refused "yes", and
                         // the 30 shows that reading went on past the bad field.
                         return s.autoRun && s.interstitialDelayAndroid == 30;
                     },
                     "field \"autoRun\" must be true or false"},
        SettingsCase{"an integer out of range", R"({"metricsSessionTimeoutSec": -5})", nullptr,
                     true,
                     [](const IntegrationSettings& s) { return s.metricsSessionTimeoutSec == 300; },
                     "field \"metricsSessionTimeoutSec\" must be an integer from 0 to 86400"},
        SettingsCase{"the data directory's file wins field by field",
                     R"({"houseAdSeconds": 15, "adSdkKey": "k"})", R"({"houseAdSeconds": 2.5})",
                     true,
                     [](const IntegrationSettings& s) {
                         // The local 2.5 replaces 15, while the key, which the local file does not
                         // mention, keeps the content's value.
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
                         // All four numbers differ, so a getter that read an iOS field would
                         // return 90 or 10 and fail.
                         return s.interstitialDelay() == 45 && s.firstInterstitialDelay() == 30;
                     },
                     nullptr}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// Every number has bounds: a value past them (an advertisement of a day stalls play in the
// first one) or at them is logged or taken; the default stays otherwise.
TEST(SettingsRanges, NumbersOutOfTheirRangeKeepTheDefault) {
    // Limits are probed from both sides where it matters: port 65535 is taken and 65536 refused,
    // leaving 443; 120 s is still a valid length; a fill rate of 0 is allowed although port 0 is
    // not. The value 4294967295 would fit an unsigned 32-bit number, so the range has to turn it
    // away.
    const struct {
        const char* json;
        std::function<bool(const IntegrationSettings&)> check;
        bool logged;
    } cases[] = {
        {R"({"houseAdSeconds": 86400})", [](const auto& s) { return s.houseAdSeconds == 15.f; },
         true},
        {R"({"houseAdSeconds": 3e38})", [](const auto& s) { return s.houseAdSeconds == 15.f; },
         true},
        {R"({"houseAdSeconds": -1})", [](const auto& s) { return s.houseAdSeconds == 15.f; }, true},
        {R"({"houseAdSeconds": 120})", [](const auto& s) { return s.houseAdSeconds == 120.f; },
         false},
        {R"({"houseAdCloseDelaySeconds": 1e9})",
         [](const auto& s) { return s.houseAdCloseDelaySeconds == 5.f; }, true},
        {R"({"houseAdLoadSeconds": 3600})",
         [](const auto& s) { return s.houseAdLoadSeconds == 1.f; }, true},
        {R"({"houseAdFillRate": 1.5})", [](const auto& s) { return s.houseAdFillRate == 1.f; },
         true},
        {R"({"houseAdFillRate": 0})", [](const auto& s) { return s.houseAdFillRate == 0.f; },
         false},
        {R"({"houseAdRevenueUsd": 1e300})",
         [](const auto& s) { return s.houseAdRevenueUsd == 0.002; }, true},
        {R"({"autoShowBannerDelay": 1e6})",
         [](const auto& s) { return s.autoShowBannerDelay == 20.f; }, true},
        {R"({"interstitialDelayAndroid": 2147483647})",
         [](const auto& s) { return s.interstitialDelayAndroid == 60; }, true},
        {R"({"firstInterstitialDelayIos": -1})",
         [](const auto& s) { return s.firstInterstitialDelayIos == 60; }, true},
        {R"({"connectivityPort": 0})", [](const auto& s) { return s.connectivityPort == 443; },
         true},
        {R"({"connectivityPort": 65536})", [](const auto& s) { return s.connectivityPort == 443; },
         true},
        {R"({"connectivityPort": 65535})",
         [](const auto& s) { return s.connectivityPort == 65535; }, false},
        {R"({"metricsSessionTimeoutSec": 4294967295})",
         [](const auto& s) { return s.metricsSessionTimeoutSec == 300u; }, true},
        {R"({"attributionSessionTimeoutSec": 86401})",
         [](const auto& s) { return s.attributionSessionTimeoutSec == 300; }, true},
        {R"({"houseAdNoFillErrorCode": -2147483648})",
         [](const auto& s) { return s.houseAdNoFillErrorCode == 204; }, true},
        {R"({"eventsFileMaxBytes": 0})",
         [](const auto& s) { return s.eventsFileMaxBytes == 4 << 20; }, true},
        {R"({"eventsFileMaxBytes": 2147483647})",
         [](const auto& s) { return s.eventsFileMaxBytes == 4 << 20; }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // A new record for each case, so that no accepted value carries over into the next one.
        IntegrationSettings s;
        engine::LogCapture log;
        // Apply succeeds even when its only field is refused; the refusal shows in the log and in
        // the kept default.
        ASSERT_TRUE(s.Apply(c.json, "test.json"));
        EXPECT_TRUE(c.check(s));
        EXPECT_EQ(log.Contains("the default is kept"), c.logged);
    }
}

// Played out with no one to touch it, an advertisement whose outcome the settings do not
// name is not watched: no reward comes of it.
TEST(SettingsRanges, AnUnknownHeadlessOutcomeCountsAsNotWatched) {
    // Names are matched exactly, so WATCHED in capitals is as unknown as an empty name or skipped.
    for (const char* outcome : {"watched", "closed_early", "WATCHED", "", "skipped"}) {
        SCOPED_TRACE(outcome);
        IntegrationSettings s;
        engine::LogCapture log;
        ASSERT_TRUE(
            s.Apply(std::string(R"({"houseAdHeadlessOutcome": ")") + outcome + "\"}", "test.json"));
        const bool known =
            std::string(outcome) == "watched" || std::string(outcome) == "closed_early";
        // An unknown name is stored as closed_early, so whatever reads the setting later finds a
        // name that pays no reward.
        EXPECT_EQ(s.houseAdHeadlessOutcome, known ? outcome : "closed_early");
        EXPECT_EQ(log.Contains("not watched"), !known);
    }
}

TEST(SettingsContent, TheShippedSettingsLoadCleanlyAndLeaveRunToTheGame) {
    engine::LogCapture log;
    // No data directory is named here, so the record comes from the content.
    const auto s = IntegrationSettings::Load("");
    ASSERT_TRUE(s);
    // With a default of true, the shipped file has to switch autoRun off itself; dropping the
    // field from it would fail here.
    EXPECT_FALSE(s->autoRun);
    EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Warning), 0);
}

}  // namespace
}  // namespace inttest
