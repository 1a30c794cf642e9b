/*
 * Carries a score or a request for the leaderboard across a sign-in that may not have happened
 * yet. lastScore, scoreWasPosted and needToShowLeaderboard hold what is pending, and a successful
 * sign-in resumes it. Since the service calls back at once, the whole chain can run inside one
 * ShowLeaderBoard call: with 120 unposted, it signs in, posts 120, and opens the screen from
 * FinalizeScorePosting.
 */
#include "game/integration/SocialController.h"

#include <cstdio>

#include "game/gameplay/GameController.h"
#include "game/integration/AnalyticsEvents.h"
#include "game/integration/IntegrationSubsystem.h"
#include "game/integration/LeaderboardService.h"

namespace game {

// Holds until IntegrationSubsystem::Launch replaces it with the configured identifier.
std::string SocialController::TABLE_ALL_TIME = "all_time";
namespace {
const char* Bool(bool b) {
    return b ? "True" : "False";
}
}  // namespace

void SocialController::PostScore(int32_t score) {
    // Written on the stack: every run's end posts.
    char line[48];
    // The longest line is 24 characters of text plus 11 for -2147483648 and the terminator, 36 in
    // all.
    std::snprintf(line, sizeof(line), "SC::going to post score %d", static_cast<int>(score));
    engine::Log::Info(line);
    // Cleared before reporting, because the callback sets it to true inside ReportScore.
    scoreWasPosted = false;
    lastScore = score;
    if (socialActive && LeaderboardService::Instance)
        LeaderboardService::Instance->ReportScore(score, TABLE_ALL_TIME,
                                                  [this](bool ok) { OnScoreReported(ok); });
}

void SocialController::ShowLeaderBoard() {
    engine::Log::Info(std::string("SC::going to show leaderboard active = ") + Bool(socialActive));
    LeaderboardService* service = LeaderboardService::Instance;
    // socialActive stays true after a SignOut, so the service's own state is checked too; a
    // signed-out player goes through Init again.
    if (socialActive && service && service->localUserAuthenticated()) {
        needToShowLeaderboard = false;
        ReportWindowOpened();
        service->ShowLeaderboardUI(scene());
        return;
    }
    // Must be set before Init, which may finish the sign-in and read it before returning.
    needToShowLeaderboard = true;
    Init();
}

void SocialController::Init() {
    LeaderboardService* service = LeaderboardService::Instance;
    if (!service) return;
    service->Activate();
    service->Authenticate([this](SignInStatus status) {
        engine::Log::Info(std::string("SC::Authenticate status ") + SignInStatusName(status));
        if (status == SignInStatus::Success) ActivateSocial();
    });
}

void SocialController::ActivateSocial() {
    engine::Log::Info("SC::ActivateSocial");
    socialActive = true;
    // A pending score goes first and leaves the opening to FinalizeScorePosting, so the screen
    // lists that score.
    if (!scoreWasPosted)
        PostScore(lastScore);
    else if (needToShowLeaderboard)
        ShowLeaderBoard();
}

void SocialController::OnScoreReported(bool success) {
    engine::Log::Info(std::string("SC::score reported success = ") + Bool(success));
    if (success) FinalizeScorePosting();
}

void SocialController::FinalizeScorePosting() {
    engine::Log::Info("SC::FinalizeScorePosting");
    scoreWasPosted = true;
    if (needToShowLeaderboard) {
        needToShowLeaderboard = false;
        ShowLeaderBoard();
    }
}

// The window manager's report of an opened window, for the leaderboard screen.
void SocialController::ReportWindowOpened() {
    IntegrationSubsystem* integration = IntegrationSubsystem::Instance;
    // AnalyticsService is null until Run has made it; the screen then opens without a report.
    if (!integration || !integration->AnalyticsService || !game) return;
    integration->AnalyticsService->OpenWindowEvent(AnalyticsEvents::LEADERBOARD, game->level(),
                                                   game->TimeOnLevel(), game->gameData.fireNumber);
}

}  // namespace game
