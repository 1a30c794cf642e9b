/*
 * Turns JSON text into a settings record by way of a table that pairs each key with a pointer to
 * the member it fills. Load applies the content record first and the data directory's file second,
 * both through Apply, so the later value wins and a field named in neither keeps its initializer.
 * A fault in the document as a whole makes Apply return false, while a fault in one field is
 * logged and the remaining fields are still read. Messages give the field's name and the expected
 * type but not the value.
 */
#include "game/integration/IntegrationSettings.h"

#include <cmath>
#include <filesystem>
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

// One row of the table. The variant alternative held by the member pointer decides how the JSON
// value is checked, so a new setting needs only a row here as long as its type is among the
// alternatives. A member without a row can't be set from a file: its key is reported as unknown.
struct Field {
    const char* name;
    Member member;
};

// Every field read from the file, by its name there.
const Field kFields[] = {
    {"remoteDocId", &S::remoteDocId},
    {"autoRun", &S::autoRun},
    {"enableAnalytics", &S::enableAnalytics},
    {"developmentAnalytics", &S::developmentAnalytics},
    {"enableMetrics", &S::enableMetrics},
    {"metricsApiKey", &S::metricsApiKey},
    {"metricsSessionTimeoutSec", &S::metricsSessionTimeoutSec},
    {"enableAttribution", &S::enableAttribution},
    {"attributionDevKey", &S::attributionDevKey},
    {"attributionAppId", &S::attributionAppId},
    {"attributionSessionTimeoutSec", &S::attributionSessionTimeoutSec},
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
    {"autoShowBannerDelay", &S::autoShowBannerDelay},
    {"interstitialDelayAndroid", &S::interstitialDelayAndroid},
    {"firstInterstitialDelayAndroid", &S::firstInterstitialDelayAndroid},
    {"interstitialDelayIos", &S::interstitialDelayIos},
    {"firstInterstitialDelayIos", &S::firstInterstitialDelayIos},
    {"locationUsageDescription", &S::locationUsageDescription},
    {"connectivityHost", &S::connectivityHost},
    {"connectivityPort", &S::connectivityPort},
    {"houseAdLoadSeconds", &S::houseAdLoadSeconds},
    {"houseAdFillRate", &S::houseAdFillRate},
    {"houseAdNoFillErrorCode", &S::houseAdNoFillErrorCode},
    {"houseAdDisplayErrorCode", &S::houseAdDisplayErrorCode},
    {"houseAdRevenueUsd", &S::houseAdRevenueUsd},
    {"houseAdSeconds", &S::houseAdSeconds},
    {"houseAdCloseDelaySeconds", &S::houseAdCloseDelaySeconds},
    {"houseAdHeadlessOutcome", &S::houseAdHeadlessOutcome},
    {"leaderboardAllTimeId", &S::leaderboardAllTimeId},
    {"leaderboardSignInSucceeds", &S::leaderboardSignInSucceeds},
    {"eventsFileMaxBytes", &S::eventsFileMaxBytes},
    {"storeUrl", &S::storeUrl},
    {"privacyPolicyUrl", &S::privacyPolicyUrl},
};

// A settings record is a flat object of a few dozen fields.
constexpr std::size_t kMaxBytes = 64u << 10;
// A flat object needs little nesting, so this leaves some slack; Apply tests it before the text
// reaches the parser.
constexpr int kMaxDepth = 4;

// Logged when the content record can't be read and also when it is read but refused, in which case
// it follows the more exact message from Apply.
const char* const kMissing =
    "Integration Settings not created! Create it in context menu Kelmar/Integration/Integration "
    "Settings and put it to any Resources folder!";

// Stores an integer only if it fits T. The comparison is made in 64 bits before narrowing, so a
// large number is refused instead of wrapping: 3000000000 fits a uint32_t but not an int32_t,
// whose maximum is 2147483647.
template <class T>
bool ReadInteger(const json& v, T& out) {
    // A number written with a fraction or exponent, such as 60.0, is parsed as floating point and
    // refused here.
    if (!v.is_number_integer()) return false;
    if (v.is_number_unsigned()) {
        const auto u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<T>::max())) return false;
        out = static_cast<T>(u);
        return true;
    }
    // The parser keeps non-negative integers as unsigned, so parsed values that get this far are
    // negative. For an unsigned T the minimum is 0, and -1 is therefore refused.
    const auto i = v.get<int64_t>();
    if (i < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
        i > static_cast<int64_t>(std::numeric_limits<T>::max()))
        return false;
    out = static_cast<T>(i);
    return true;
}

// Accepts integers as well as fractions, so 20 is as good as 20.0 for a delay. The range check
// protects the narrowing cast: 1e39 is refused for a float, whose maximum is about 3.4e38, but
// accepted for a double.
template <class T>
bool ReadReal(const json& v, T& out) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<T>::max()) return false;
    out = static_cast<T>(d);
    return true;
}

// Reads one value into the field; false (the field untouched) when the type does not fit.
bool ReadField(const json& v, S& s, const Member& member, const char*& expected) {
    // The lambda is instantiated once for each alternative of Member. Each branch sets the
    // expected type before testing the value, so the caller has the wording ready when the result
    // is false.
    return std::visit(
        [&](auto m) -> bool {
            using T = std::remove_reference_t<decltype(s.*m)>;
            if constexpr (std::is_same_v<T, std::string>) {
                expected = "a string";
                if (!v.is_string()) return false;
                s.*m = v.get<std::string>();
                return true;
            } else if constexpr (std::is_same_v<T, bool>) {
                // This branch must stay ahead of the integral one: bool also counts as an integral
                // type, and a JSON true would there be refused as not being an integer.
                expected = "true or false";
                if (!v.is_boolean()) return false;
                s.*m = v.get<bool>();
                return true;
            } else if constexpr (std::is_integral_v<T>) {
                expected = std::is_signed_v<T> ? "a 32-bit integer" : "a non-negative integer";
                return ReadInteger(v, s.*m);
            } else {
                expected = "a finite number";
                return ReadReal(v, s.*m);
            }
        },
        member);
}

}  // namespace

// Both rejections come before the first write, so a false result means the record is unchanged. A
// true result says only that the document was an object; single fields may still have been
// refused.
bool IntegrationSettings::Apply(const std::string& text, const std::string& source) {
    if (!engine::IsJsonNestingWithin(text, kMaxDepth)) {
        engine::Log::Error("[INTEGRATION] -> " + source + " nests too deep");
        return false;
    }
    // The last argument turns parser exceptions off, so malformed text gives a discarded value,
    // which the next test catches.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Log::Error("[INTEGRATION] -> " + source + " is not a JSON object");
        return false;
    }
    for (const auto& [key, value] : doc.items()) {
        const Field* field = nullptr;
        // Names are compared exactly, including case. They are unique in the table, so going on
        // after a match can't change the result.
        for (const Field& f : kFields)
            if (key == f.name) field = &f;
        if (!field) {
            engine::Log::Warning("[INTEGRATION] -> " + source + ": unknown field \"" + key + "\"");
            continue;
        }
        const char* expected = "";
        // A refused value leaves the field as it was before this document, which for the second
        // document means the value from the content record, if it gave one.
        if (!ReadField(value, *this, field->member, expected))
            engine::Log::Error("[INTEGRATION] -> " + source + ": field \"" + key + "\" must be " +
                               expected + "; the default is kept");
    }
    return true;
}

std::optional<IntegrationSettings> IntegrationSettings::Load(const std::string& dataDirectory) {
    std::string text;
    IntegrationSettings s;
    // The content record is required: if reading or applying it fails, the data directory is not
    // consulted at all.
    if (!engine::Resources::Read("IntegrationSettings.json", text, kMaxBytes) ||
        !s.Apply(text, "IntegrationSettings.json")) {
        engine::Log::Error(kMissing);
        return std::nullopt;
    }
    const std::string local = dataDirectory + "/IntegrationSettings.json";
    std::error_code ec;
    // An empty directory skips the override, as the path would otherwise point at the file system
    // root. The error_code overload reports a failed lookup as false instead of throwing.
    if (!dataDirectory.empty() && std::filesystem::exists(local, ec)) {
        std::string error;
        // The override is optional, so neither an unreadable file nor a refused document fails the
        // load; the content record then stands alone.
        if (engine::Storage::ReadFile(local, text, kMaxBytes, error))
            s.Apply(text, local);
        else
            engine::Log::Error("[INTEGRATION] -> " + error);
    }
    return s;
}

}  // namespace game
