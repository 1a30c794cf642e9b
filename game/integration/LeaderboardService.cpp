/*
 * Keeps the score table in memory and mirrors it to a JSON file: the constructor loads it, and
 * each accepted score is inserted, sorted, cut to kMaxEntries and written back whole. Sign-in
 * gates only the reporting of scores; loading and showing the table work without it. Authenticate
 * must therefore succeed before ReportScore, or the callback gets false. Both callbacks run before
 * the call returns, and either may be empty.
 */
#include "game/integration/LeaderboardService.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Core.h"
#include "engine/platform/Platform.h"
#include "game/gameplay/Timestamp.h"
#include "game/integration/LeaderboardScreen.h"

namespace game {

LeaderboardService* LeaderboardService::Instance = nullptr;

namespace {
constexpr std::size_t kMaxFileBytes = 64u << 10;
}  // namespace

const char* SignInStatusName(SignInStatus s) {
    switch (s) {
        case SignInStatus::Success:
            return "Success";
        case SignInStatus::UiSignInRequired:
            return "UiSignInRequired";
        case SignInStatus::DeveloperError:
            return "DeveloperError";
        case SignInStatus::NetworkError:
            return "NetworkError";
        case SignInStatus::InternalError:
            return "InternalError";
        case SignInStatus::Canceled:
            return "Canceled";
        case SignInStatus::AlreadyInProgress:
            return "AlreadyInProgress";
        case SignInStatus::Failed:
            return "Failed";
        case SignInStatus::NotAuthenticated:
            return "NotAuthenticated";
    }
    return "";
}

LeaderboardService::LeaderboardService(std::string dataDirectory, bool signInSucceeds)
    : _path(std::move(dataDirectory) + "/leaderboard.json"), _signInSucceeds(signInSucceeds) {
    Instance = this;
    Load();
}

LeaderboardService::~LeaderboardService() {
    // A newer service may have taken over Instance, and that pointer must survive this one's end.
    if (Instance == this) Instance = nullptr;
}

void LeaderboardService::Activate() {
    if (!_active) engine::Log::Info("[LEADERBOARD] -> active social platform");
    _active = true;
}

void LeaderboardService::Authenticate(const std::function<void(SignInStatus)>& onResult) {
    _promptShown = true;
    // Set before the callback runs, so the callback can already report a score.
    _authenticated = _signInSucceeds;
    if (onResult) onResult(_authenticated ? SignInStatus::Success : SignInStatus::Canceled);
}

void LeaderboardService::ReportScore(int64_t score, const std::string&,
                                     const std::function<void(bool)>& onDone) {
    bool stored = false;
    if (_authenticated) {
        _entries.push_back({score, Timestamp::get()});
        // The new entry starts at the back and the sort is stable, so a tie ranks below older
        // equal scores: adding 40 to 50, 40, 30 puts it third.
        std::stable_sort(_entries.begin(), _entries.end(),
                         [](const Entry& a, const Entry& b) { return a.score > b.score; });
        if (_entries.size() > kMaxEntries) _entries.resize(kMaxEntries);
        stored = Save();
    }
    if (onDone) onDone(stored);
}

void LeaderboardService::ShowLeaderboardUI(engine::Scene& scene) {
    LeaderboardScreen::Show(scene, _entries);
}

// A broken or hostile file gives an empty table; entries that are not two numbers are skipped.
void LeaderboardService::Load() {
    std::error_code ec;
    if (!std::filesystem::exists(_path, ec)) return;
    std::string text, error;
    if (!engine::Storage::ReadFile(_path, text, kMaxFileBytes, error)) {
        engine::Log::Warning("[LEADERBOARD] -> " + error + "; starting anew");
        return;
    }
    // The depth is checked before the parser sees the text; a saved table nests only two deep. Too
    // deep a text becomes a null value, and a parse error a discarded one instead of an exception,
    // so both end in the warning below.
    const nlohmann::json doc = engine::IsJsonNestingWithin(text, 3)
                                   ? nlohmann::json::parse(text, nullptr, false)
                                   : nlohmann::json();
    if (doc.is_discarded() || !doc.is_array()) {
        engine::Log::Warning("[LEADERBOARD] -> " + _path +
                             " is not a list of scores; starting anew");
        return;
    }
    for (const auto& e : doc) {
        // The contains checks come first because operator[] on a const object must not be given a
        // missing key. A fractional number such as 12.5 is skipped too.
        if (!e.is_object() || !e.contains("score") || !e.contains("time") ||
            !e["score"].is_number_integer() || !e["time"].is_number_integer())
            continue;
        _entries.push_back({e["score"].get<int64_t>(), e["time"].get<int64_t>()});
        if (_entries.size() == kMaxEntries) break;
    }
    std::stable_sort(_entries.begin(), _entries.end(),
                     [](const Entry& a, const Entry& b) { return a.score > b.score; });
}

bool LeaderboardService::Save() const {
    nlohmann::json doc = nlohmann::json::array();
    for (const Entry& e : _entries)
        doc.push_back({{"score", e.score}, {"time", e.timestamp}});
    return engine::Storage::WriteFileAtomically(_path, doc.dump(1));
}

}  // namespace game
