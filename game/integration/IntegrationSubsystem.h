#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Core.h"
#include "game/integration/IAdsService.h"
#include "game/integration/IAnalyticsService.h"
#include "game/integration/IntegrationSettings.h"

namespace game {

class AdsAnalyticsService;
class AnalyticsSdk;
class AttributionSdk;
class EventsFile;
class GameController;
class HouseAdNetwork;
class LeaderboardService;
class MetricsSdk;
class SocialController;
class AdsService;

// The integration package: made first when the game scene is assembled, it loads its settings
// and on Run starts the connectivity monitor, the analytics service and the ad service, once.
// It owns our back ends (event metrics, attribution, analytics, leaderboard) and the ad
// network. Without settings nothing starts: the game plays without advertisements or
// analytics. The scene hands it the game once that is made; the parts it owns that report
// on the game (the ad service, the leaderboard's controller) take it from here.
class IntegrationSubsystem : public engine::Component {
public:
    // One of the game's few services: the windows and the shop ask it for advertisements.
    static IntegrationSubsystem* Instance;

    // Makes the "IntegrationSubsystem" object with this component and launches it. The back
    // ends write into dataDirectory.
    static IntegrationSubsystem& Initialize(engine::Scene& scene, const std::string& dataDirectory);

    explicit IntegrationSubsystem(std::string dataDirectory);
    ~IntegrationSubsystem() override;

    // Set by Launch and Run; callers only read them.
    const IntegrationSettings* Settings = nullptr;
    IAnalyticsService* AnalyticsService = nullptr;
    IAdsService* AdsService = nullptr;

    // Whether a player can touch the house advertisements (a window); else they complete by
    // themselves. Read by Run.
    bool interactiveAds = false;

    void Run();
    bool hasRun() const { return _ran; }
    // The game the package reports on; before Run, for the ad service it makes there.
    void SetGame(GameController& game);
    // Turns on the analytics back end's collection.
    void EnableAnalyticsCollection();
    // A milestone event straight to the analytics, attribution and event-metrics back ends.
    void ReportToAllBackEnds(const std::string& eventType);
    HouseAdNetwork* network() const { return _network; }
    SocialController* social() const { return _social; }
    LeaderboardService* leaderboard() const { return _leaderboard.get(); }
    EventsFile* eventsFile() const { return _eventsFile.get(); }

private:
    void Launch();
    void LoadSettings();

    std::string _dataDirectory;
    std::optional<IntegrationSettings> _settings;
    std::unique_ptr<EventsFile> _eventsFile;
    std::unique_ptr<MetricsSdk> _metrics;
    std::unique_ptr<AttributionSdk> _attribution;
    std::unique_ptr<AnalyticsSdk> _analyticsSdk;
    std::unique_ptr<LeaderboardService> _leaderboard;
    std::unique_ptr<AdsAnalyticsService> adsAnalyticsService;
    HouseAdNetwork* _network = nullptr;
    SocialController* _social = nullptr;
    game::AdsService* _ads = nullptr;
    GameController* _game = nullptr;
    bool _ran = false;
};

}  // namespace game
