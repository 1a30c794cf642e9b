#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Scene;
}

namespace game {

// The sign-in results of the leaderboard service; Success first.
enum class SignInStatus {
    Success,
    UiSignInRequired,
    DeveloperError,
    NetworkError,
    InternalError,
    Canceled,
    AlreadyInProgress,
    Failed,
    NotAuthenticated,
};
const char* SignInStatusName(SignInStatus status);

// Our leaderboard service: a local table of the best scores with their dates, kept in
// leaderboard.json in the data directory, with a sign-in (which a setting can make fail) and a
// screen listing the table.
class LeaderboardService {
public:
    static LeaderboardService* Instance;
    static constexpr std::size_t kMaxEntries = 20;

    struct Entry {
        int64_t score = 0;
        int64_t timestamp = 0;  // UNIX seconds of the post
    };

    LeaderboardService(std::string dataDirectory, bool signInSucceeds);
    ~LeaderboardService();
    LeaderboardService(const LeaderboardService&) = delete;
    LeaderboardService& operator=(const LeaderboardService&) = delete;

    // Makes this the active social platform (logged).
    void Activate();
    bool active() const { return _active; }
    // Calls back at once with the result; the prompt is offered once per run.
    void Authenticate(const std::function<void(SignInStatus)>& onResult);
    bool localUserAuthenticated() const { return _authenticated; }
    // Signs the player out again (a revoked account; tests).
    void SignOut() { _authenticated = false; }

    // Adds the score to the table and calls back with whether it was stored; refused while
    // not signed in.
    void ReportScore(int64_t score, const std::string& table,
                     const std::function<void(bool)>& onDone);
    // The best scores, best first.
    const std::vector<Entry>& entries() const { return _entries; }
    // Opens the leaderboard screen over the game.
    void ShowLeaderboardUI(engine::Scene& scene);

    // Reads a table in the file's form, best first, at most kMaxEntries; false (and no entry)
    // when the text is not a JSON list.
    static bool ParseTable(std::string_view text, std::vector<Entry>& entries);

private:
    void Load();
    bool Save() const;
    void MoveAside(const std::string& reason) const;

    std::string _path;
    bool _signInSucceeds;
    bool _active = false;
    bool _authenticated = false;
    bool _promptShown = false;
    std::vector<Entry> _entries;
};

}  // namespace game
