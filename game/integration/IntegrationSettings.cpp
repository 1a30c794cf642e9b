/*
 * Fills an integration settings record from JSON, using one table that ties each name in the file
 * to a member and its allowed range. Load takes the packaged resource first and then lays an
 * optional file from the data directory over it; both go through Apply. Apply looks each key up in
 * the table and hands the value to ReadField, which writes the member only once type and range are
 * accepted. A bad field is logged and costs only itself, while a text that is not a usable object
 * changes nothing. A new setting is read only once it has a row in the table.
 */
#include "game/integration/IntegrationSettings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/core/Core.h"
#include "engine/platform/Platform.h"

namespace game {

namespace {

using nlohmann::json;
using S = IntegrationSettings;
using Member =
    std::variant<std::string S::*, bool S::*, int32_t S::*, uint32_t S::*, float S::*, double S::*>;

// The values a number may take; out of range is logged and the default kept. Each bound is
// far past any sensible setting, but short of what stalls play (an advertisement of a day).
struct Range {
    double least = 0;
    double most = -1;  // below least: no range (strings and flags)
};

// One row of the table. The alternative held by the variant decides how ReadField reads the value,
// so the row needs no separate type tag. Strings and flags leave the range out.
struct Field {
    const char* name;
    Member member;
    Range range{};
};

constexpr Range kSessionSeconds{0, 86400};
constexpr Range kErrorCode{-99999, 99999};

// Every field read from the file, by its name there.
constexpr Field kFields[] = {
    {"remoteDocId", &S::remoteDocId},
    {"autoRun", &S::autoRun},
    {"enableAnalytics", &S::enableAnalytics},
    {"developmentAnalytics", &S::developmentAnalytics},
    {"enableMetrics", &S::enableMetrics},
    {"metricsApiKey", &S::metricsApiKey},
    {"metricsSessionTimeoutSec", &S::metricsSessionTimeoutSec, kSessionSeconds},
    {"enableAttribution", &S::enableAttribution},
    {"attributionDevKey", &S::attributionDevKey},
    {"attributionAppId", &S::attributionAppId},
    {"attributionSessionTimeoutSec", &S::attributionSessionTimeoutSec, kSessionSeconds},
    {"enableAds", &S::enableAds},
    {"adSdkKey", &S::adSdkKey},
    {"adNetworkAndroidAppId", &S::adNetworkAndroidAppId},
    {"adNetworkIosAppId", &S::adNetworkIosAppId},
    {"androidInterstitialAdUnitId", &S::androidInterstitialAdUnitId},
    {"androidRewardedAdUnitId", &S::androidRewardedAdUnitId},
    {"androidBannerAdUnitId", &S::androidBannerAdUnitId},
    {"iosInterstitialAdUnitId", &S::iosInterstitialAdUnitId},
    {"iosRewardedAdUnitId", &S::iosRewardedAdUnitId},
    {"iosBannerAdUnitId", &S::iosBannerAdUnitId},
    {"InterstitialAdUnitId", &S::InterstitialAdUnitId},
    {"RewardedAdUnitId", &S::RewardedAdUnitId},
    {"BannerAdUnitId", &S::BannerAdUnitId},
    {"loadInterstitialOnStart", &S::loadInterstitialOnStart},
    {"loadRewardedOnStart", &S::loadRewardedOnStart},
    {"createBannerOnStart", &S::createBannerOnStart},
    {"autoShowBannerOnStart", &S::autoShowBannerOnStart},
    {"autoShowBannerDelay", &S::autoShowBannerDelay, {0, 600}},
    {"interstitialDelayAndroid", &S::interstitialDelayAndroid, {0, 3600}},
    {"firstInterstitialDelayAndroid", &S::firstInterstitialDelayAndroid, {0, 3600}},
    {"interstitialDelayIos", &S::interstitialDelayIos, {0, 3600}},
    {"firstInterstitialDelayIos", &S::firstInterstitialDelayIos, {0, 3600}},
    {"locationUsageDescription", &S::locationUsageDescription},
    {"connectivityHost", &S::connectivityHost},
    {"connectivityPort", &S::connectivityPort, {1, 65535}},
    {"houseAdLoadSeconds", &S::houseAdLoadSeconds, {0, 60}},
    {"houseAdFillRate", &S::houseAdFillRate, {0, 1}},
    {"houseAdNoFillErrorCode", &S::houseAdNoFillErrorCode, kErrorCode},
    {"houseAdDisplayErrorCode", &S::houseAdDisplayErrorCode, kErrorCode},
    {"houseAdRevenueUsd", &S::houseAdRevenueUsd, {0, 100}},
    {"houseAdSeconds", &S::houseAdSeconds, {0, 120}},
    {"houseAdCloseDelaySeconds", &S::houseAdCloseDelaySeconds, {0, 60}},
    {"houseAdHeadlessOutcome", &S::houseAdHeadlessOutcome},
    {"leaderboardAllTimeId", &S::leaderboardAllTimeId},
    {"leaderboardSignInSucceeds", &S::leaderboardSignInSucceeds},
    {"eventsFileMaxBytes", &S::eventsFileMaxBytes, {4096, 256 << 20}},
    {"storeUrl", &S::storeUrl},
    {"privacyPolicyUrl", &S::privacyPolicyUrl},
};

// Every number has its range.
constexpr bool EveryNumberHasARange() {
    for (const Field& f : kFields) {
        const bool number = !std::holds_alternative<std::string S::*>(f.member) &&
                            !std::holds_alternative<bool S::*>(f.member);
        // The default range {0, -1} makes the right side false, so a string or flag without a
        // range passes. A number row without a range fails here, and so does a string or flag row
        // that was given one.
        if (number != (f.range.least <= f.range.most)) return false;
    }
    return true;
}
// Makes a missing range a compile error; at run time such a row would refuse every value, as none
// is both at least 0 and at most -1.
static_assert(EveryNumberHasARange());

// What an advertisement may do when no player can touch it; anything else is not watched.
constexpr const char* kOutcomes[] = {"watched", "clicked", "closed_early", "failed_to_display",
                                     "not_filled"};

// A settings record is a flat object of a few dozen fields.
constexpr std::size_t kMaxBytes = 64u << 10;
// The fields themselves are all plain values. The spare depth lets a small nested value be refused
// as one field instead of costing the whole document.
constexpr int kMaxDepth = 4;

const char* const kMissing =
    "Integration Settings not created! Create it in context menu Kelmar/Integration/Integration "
    "Settings and put it to any Resources folder!";

// Gives the shortest text that reads back as the same double, so messages show 0.5 or 86400
// without trailing zeros. 32 characters hold any double in this form.
std::string FormatNumber(double v) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, v).ptr;
    return std::string(text, end);
}

// Takes whole numbers that fit T and leaves out untouched otherwise. A number written with a
// fraction or exponent, such as 5.0, counts as a real and is refused.
template <class T>
bool ReadInteger(const json& v, T& out) {
    if (!v.is_number_integer()) return false;
    // The parser stores non-negative integers as unsigned, so they are compared unsigned here and
    // only negative ones reach the signed check below. For uint32_t, 4294967296 is refused instead
    // of wrapping to 0, and -1 fails against the minimum of 0.
    if (v.is_number_unsigned()) {
        const auto u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<T>::max())) return false;
        out = static_cast<T>(u);
        return true;
    }
    const auto i = v.get<int64_t>();
    if (i < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
        i > static_cast<int64_t>(std::numeric_limits<T>::max()))
        return false;
    out = static_cast<T>(i);
    return true;
}

template <class T>
bool ReadReal(const json& v, T& out) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    // Must come before the cast, since converting a double beyond the range of float is undefined.
    // 1e39 is refused for a float member and accepted as a double.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<T>::max()) return false;
    out = static_cast<T>(d);
    return true;
}

// Reads one value into the field; false (the field untouched) when the type does not fit or
// the number is out of the field's range.
bool ReadField(const json& v, S& s, const Field& field, std::string& expected) {
    // The lambda is compiled once per member type, so each branch sees the field's real type. Each
    // sets the expected text before testing, so that the caller has it for its message on failure.
    return std::visit(
        [&](auto m) -> bool {
            using T = std::remove_reference_t<decltype(s.*m)>;
            if constexpr (std::is_same_v<T, std::string>) {
                expected = "a string";
                if (!v.is_string()) return false;
                s.*m = v.get<std::string>();
                return true;
            } else if constexpr (std::is_same_v<T, bool>) {
                expected = "true or false";
                if (!v.is_boolean()) return false;
                s.*m = v.get<bool>();
                return true;
            } else {
                const Range r = field.range;
                expected = std::string(std::is_integral_v<T> ? "an integer" : "a number") +
                           " from " + FormatNumber(r.least) + " to " + FormatNumber(r.most);
                T value{};
                bool read = false;
                if constexpr (std::is_integral_v<T>)
                    read = ReadInteger(v, value);
                else
                    read = ReadReal(v, value);
                // The bounds are inclusive and tested on the converted value, the one to be
                // stored. For houseAdFillRate, 1.00000001 rounds to 1 as a float and is taken,
                // while 1.5 is refused.
                if (!read || !(value >= r.least && value <= r.most)) return false;
                s.*m = value;
                return true;
            }
        },
        field.member);
}

}  // namespace

// Returns false only when the text as a whole is unusable, before any member is written; refused
// fields still give true. It can run repeatedly on one record: keys that are absent or refused
// keep the value already there, which may come from an earlier call.
bool IntegrationSettings::Apply(const std::string& text, const std::string& source) {
    // Measured on the raw text, so that deep nesting is turned away before the parser builds a
    // tree from it.
    if (!engine::IsJsonNestingWithin(text, kMaxDepth)) {
        engine::Log::Error("[INTEGRATION] -> " + source + " nests too deep");
        return false;
    }
    // The false turns exceptions off; malformed text comes back as a discarded value, tested next.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Log::Error("[INTEGRATION] -> " + source + " is not a JSON object");
        return false;
    }
    for (const auto& [key, value] : doc.items()) {
        const Field* field = nullptr;
        for (const Field& f : kFields)
            if (key == f.name) field = &f;
        if (!field) {
            engine::Log::Warning("[INTEGRATION] -> " + source + ": unknown field \"" + key + "\"");
            continue;
        }
        std::string expected;
        if (!ReadField(value, *this, *field, expected))
            engine::Log::Error("[INTEGRATION] -> " + source + ": field \"" + key + "\" must be " +
                               expected + "; the default is kept");
    }
    // Runs after all fields and whether or not this document names the outcome. Unlike a refused
    // field, an unknown word does not bring the earlier value back: "watched" from the first file
    // and "skipped" from the second end as "closed_early".
    if (std::find_if(std::begin(kOutcomes), std::end(kOutcomes), [this](const char* o) {
            return houseAdHeadlessOutcome == o;
        }) == std::end(kOutcomes)) {
        engine::Log::Error("[INTEGRATION] -> " + source + ": houseAdHeadlessOutcome \"" +
                           houseAdHeadlessOutcome +
                           "\" is none of watched, clicked, closed_early, failed_to_display, "
                           "not_filled; advertisements close early, not watched");
        houseAdHeadlessOutcome = "closed_early";
    }
    return true;
}

// The packaged resource is required and its failure gives nullopt. The local file is optional, and
// trouble with it is only logged.
std::optional<IntegrationSettings> IntegrationSettings::Load(const std::string& dataDirectory) {
    std::string text;
    IntegrationSettings s;
    if (!engine::Resources::Read("IntegrationSettings.json", text, kMaxBytes) ||
        !s.Apply(text, "IntegrationSettings.json")) {
        // Also reached when the resource was read but Apply refused it, following Apply's own
        // message.
        engine::Log::Error(kMissing);
        return std::nullopt;
    }
    const std::string local = dataDirectory + "/IntegrationSettings.json";
    std::error_code ec;
    // An empty directory would turn the path into one at the file system's root, so it is ruled
    // out first. The error code keeps exists from throwing; a failed lookup counts as no file.
    if (!dataDirectory.empty() && std::filesystem::exists(local, ec)) {
        std::string error;
        // Apply's result is not needed: on failure the packaged values stand. With houseAdSeconds
        // 15 in the package and a local file holding only houseAdSeconds 5, the result has 5 and
        // every other packaged value.
        if (engine::Storage::ReadFile(local, text, kMaxBytes, error))
            s.Apply(text, local);
        else
            engine::Log::Error("[INTEGRATION] -> " + error);
    }
    return s;
}

}  // namespace game
