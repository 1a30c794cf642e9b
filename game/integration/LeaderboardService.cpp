/*
 * Keeps one table of best scores in memory, read from its file on construction and written back
 * whole after each accepted score. Posting requires a sign-in, whose outcome is fixed by a
 * constructor flag. Both Authenticate and ReportScore call back before they return, so a callback
 * may call the service again. Loading never fails outwards: an unusable file is moved aside and
 * the table starts empty.
 */
#include "game/integration/LeaderboardService.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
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
    // Reached only by a value outside the enum; with no default case, compilers can warn when a
    // new status lacks a name.
    return "";
}

LeaderboardService::LeaderboardService(std::string dataDirectory, bool signInSucceeds)
    : _path(std::move(dataDirectory) + "/leaderboard.json"), _signInSucceeds(signInSucceeds) {
    Instance = this;
    Load();
}

LeaderboardService::~LeaderboardService() {
    if (Instance == this) Instance = nullptr;
}

void LeaderboardService::Activate() {
    if (!_active) engine::Log::Info("[LEADERBOARD] -> active social platform");
    _active = true;
}

void LeaderboardService::Authenticate(const std::function<void(SignInStatus)>& onResult) {
    _promptShown = true;
    // Stored before the callback runs, because SocialController posts its pending score from
    // inside it.
    _authenticated = _signInSucceeds;
    if (onResult) onResult(_authenticated ? SignInStatus::Success : SignInStatus::Canceled);
}

// The table name is ignored, as there is a single table. The result tells whether the file was
// written, not whether the score made the list: with 20 entries down to 50, a post of 40 lands in
// place 21, is cut off, and still reports true if the save succeeds.
void LeaderboardService::ReportScore(int64_t score, const std::string&,
                                     const std::function<void(bool)>& onDone) {
    bool stored = false;
    if (_authenticated) {
        _entries.push_back({score, Timestamp::get()});
        // The new entry starts at the back and the sort is stable, so it ranks behind older
        // entries with an equal score.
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

// A broken or hostile file gives an empty table, and is kept aside as <file>.bad (replacing an
// older one) so that the next score does not destroy it; entries that are not two numbers are
// skipped.
void LeaderboardService::Load() {
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link goes on to ReadFile instead of
    // passing for a first run without a file.
    if (!std::filesystem::exists(std::filesystem::symlink_status(_path, ec))) return;
    std::string text, error;
    if (!engine::Storage::ReadFile(_path, text, kMaxFileBytes, error)) {
        MoveAside(error);
        return;
    }
    if (!ParseTable(text, _entries)) MoveAside(_path + " is not a list of scores");
}

bool LeaderboardService::ParseTable(std::string_view text, std::vector<Entry>& entries) {
    entries.clear();
    // Nesting is checked before parsing; text that is too deep becomes a null value, which the
    // array test below rejects. The false argument makes bad syntax give a discarded value instead
    // of an exception.
    const nlohmann::json doc = engine::IsJsonNestingWithin(text, 3)
                                   ? nlohmann::json::parse(text, nullptr, false)
                                   : nlohmann::json();
    if (doc.is_discarded() || !doc.is_array()) return false;
    for (const auto& e : doc) {
        // The contains tests must come first, since operator[] on a const object requires the key
        // to exist. Fractional numbers such as 12.5 are not integers, so their entry is skipped.
        if (!e.is_object() || !e.contains("score") || !e.contains("time") ||
            !e["score"].is_number_integer() || !e["time"].is_number_integer())
            continue;
        entries.push_back({e["score"].get<int64_t>(), e["time"].get<int64_t>()});
        // Counts accepted entries in file order, before sorting; Save writes best first, so the
        // first 20 of its own files are the best ones.
        if (entries.size() == kMaxEntries) break;
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.score > b.score; });
    return true;
}

void LeaderboardService::MoveAside(const std::string& reason) const {
    const std::string bad = _path + ".bad";
    if (::rename(_path.c_str(), bad.c_str()) == 0)
        engine::Log::Warning("[LEADERBOARD] -> " + reason + "; moved it to " + bad +
                             " and starting anew");
    else
        engine::Log::Error("[LEADERBOARD] -> " + reason + "; cannot move it to " + bad + ": " +
                           std::strerror(errno) + "; starting anew");
}

bool LeaderboardService::Save() const {
    nlohmann::json doc = nlohmann::json::array();
    // The keys must match those ParseTable reads; timestamp is stored as "time".
    for (const Entry& e : _entries)
        doc.push_back({{"score", e.score}, {"time", e.timestamp}});
    return engine::Storage::WriteFileAtomically(_path, doc.dump(1));
}

}  // namespace game
