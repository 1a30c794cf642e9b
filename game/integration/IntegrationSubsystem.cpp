/*
 * Brings up the integration package in two stages and then links it to the game. Launch loads the
 * settings and builds the events file, the back ends over it and the leaderboard, with default
 * values if no settings load. Run needs real settings and adds the connectivity monitor, the
 * analytics service, the ad network and the ad service to the same object. SetGame may come before
 * or after Run: the pointer is kept for an ad service made later and passed on to one that exists.
 */
#include "game/integration/IntegrationSubsystem.h"

#include "game/integration/AdsAnalyticsService.h"
#include "game/integration/AdsService.h"
#include "game/integration/AnalyticsSdk.h"
#include "game/integration/AnalyticsService.h"
#include "game/integration/AttributionSdk.h"
#include "game/integration/EventsFile.h"
#include "game/integration/HouseAdNetwork.h"
#include "game/integration/InternetStatusService.h"
#include "game/integration/LeaderboardService.h"
#include "game/integration/MetricsSdk.h"
#include "game/integration/SocialController.h"

namespace game {

IntegrationSubsystem* IntegrationSubsystem::Instance = nullptr;

namespace {
void Log(const std::string& line) {
    engine::Log::Info("[INTEGRATION] -> " + line);
}
}  // namespace

IntegrationSubsystem& IntegrationSubsystem::Initialize(engine::Scene& scene,
                                                       const std::string& dataDirectory) {
    Log("Initialize Integration Subsystem");
    engine::GameObject& go = scene.CreateObject("IntegrationSubsystem");
    Instance = &go.AddComponent<IntegrationSubsystem>(dataDirectory);
    Instance->_social = &go.AddComponent<SocialController>();
    Instance->Launch();
    return *Instance;
}

IntegrationSubsystem::IntegrationSubsystem(std::string dataDirectory)
    : _dataDirectory(std::move(dataDirectory)) {
    Instance = this;
}

IntegrationSubsystem::~IntegrationSubsystem() {
    // The newest instance takes over Instance in its constructor, so destroying an older one must
    // not clear it.
    if (Instance == this) Instance = nullptr;
}

void IntegrationSubsystem::SetGame(GameController& game) {
    _game = &game;
    if (_social) _social->game = &game;
    if (_ads) _ads->game = &game;
}

void IntegrationSubsystem::EnableAnalyticsCollection() {
    if (_analyticsSdk) _analyticsSdk->SetAnalyticsCollectionEnabled(true);
}

// Goes round AnalyticsService, so it needs only Launch, not Run; before Launch the pointers are
// null and the event is dropped.
void IntegrationSubsystem::ReportToAllBackEnds(const std::string& eventType) {
    if (_analyticsSdk) _analyticsSdk->LogEvent(eventType);
    if (_attribution) _attribution->SendEvent(eventType, {});
    if (_metrics) _metrics->ReportEvent(eventType);
}

void IntegrationSubsystem::Launch() {
    LoadSettings();
    const IntegrationSettings defaults;
    const IntegrationSettings& s = _settings ? *_settings : defaults;
    // Made before the three back ends, which are built on it, and declared ahead of them so that
    // it is destroyed after them.
    _eventsFile = std::make_unique<EventsFile>(_dataDirectory,
                                               static_cast<std::size_t>(s.eventsFileMaxBytes));
    _metrics = std::make_unique<MetricsSdk>(*_eventsFile);
    _attribution = std::make_unique<AttributionSdk>(*_eventsFile);
    _analyticsSdk = std::make_unique<AnalyticsSdk>(*_eventsFile);
    _leaderboard =
        std::make_unique<LeaderboardService>(_dataDirectory, s.leaderboardSignInSucceeds);
    SocialController::TABLE_ALL_TIME = s.leaderboardAllTimeId;
    if (_settings && _settings->autoRun) Run();
}

void IntegrationSubsystem::LoadSettings() {
    Log("LoadSettings");
    _settings = IntegrationSettings::Load(_dataDirectory);
    // Points into _settings, so it holds only while that optional keeps its value.
    Settings = _settings ? &*_settings : nullptr;
}

void IntegrationSubsystem::Run() {
    if (_ran) return;
    // Set before the settings check, so a Run without settings also counts and later calls return
    // at once.
    _ran = true;
    Log("Run");
    if (!Settings) {
        engine::Log::Error(
            "[INTEGRATION] -> no settings: the game runs without advertisements or analytics");
        return;
    }
    engine::GameObject& go = gameObject();
    go.AddComponent<InternetStatusService>(
        std::make_unique<ProbePing>(Settings->connectivityHost, Settings->connectivityPort));
    // The game:: prefix is needed because the members AnalyticsService and AdsService hide the
    // classes of the same names.
    auto& analytics = go.AddComponent<game::AnalyticsService>();
    AnalyticsService = &analytics;
    _network = &go.AddComponent<HouseAdNetwork>(*Settings);
    _network->interactive = interactiveAds;
    auto& ads = go.AddComponent<game::AdsService>(*_network, &analytics);
    ads.game = _game;
    _ads = &ads;
    AdsService = &ads;
    adsAnalyticsService = std::make_unique<AdsAnalyticsService>(ads);
    adsAnalyticsService->Init();
    ads.Run(*Settings);
}

}  // namespace game
