/*
 * Writes a log line for each analytics call and then repeats the call on each adapter in the list
 * that Run builds. Run first brings up the two launcher objects and only then adds and initializes
 * the adapters. Level and stage finishes get a duration from the matching start, and ad watches
 * other than banners wait so that one report with the highest priority goes out; other events pass
 * straight through. The start times and the waiting ad watch are kept in members between calls.
 */
#include "game/integration/AnalyticsService.h"

#include <cmath>

#include "game/integration/AttributionAdapter.h"
#include "game/integration/LogLine.h"
#include "game/integration/MetricsAdapter.h"
#include "game/integration/SdkLaunchers.h"

namespace game {

// Room for the names an advertisement reports, so that reporting one never grows them.
AnalyticsService::AnalyticsService() {
    for (std::string* s : {&_adType, &_placement, &_result})
        s->reserve(64);
}

namespace {

const char* Bool(bool b) {
    return b ? "True" : "False";
}

template <class... Parts>
void Log(const Parts&... parts) {
    LogInfo("[ANALYTICS] -> ", parts...);
}

// A null info logs as nothing after its label, while the adapters still receive the null pointer
// itself.
std::string Text(const LevelInfo* info) {
    return info ? info->ToString() : std::string();
}

std::string Text(const StageInfo* info) {
    return info ? info->ToString() : std::string();
}

int32_t WholeSecondsNow() {
    return static_cast<int32_t>(std::trunc(engine::Time::time()));
}

}  // namespace

// Call it once: each call creates another pair of launcher objects and adapter components, and
// replaces the adapter list.
void AnalyticsService::Run(const IntegrationSettings& settings) {
    _settings = settings;
    engine::GameObject& self = gameObject();

    // The announcements leave the keys out: they are settings and never printed.
    Log("Metrics launcher: starting the event-metrics back end");
    engine::GameObject& metrics = scene().CreateObject("MetricsLauncher", &self.transform());
    // The object stays inactive while the launcher's fields are filled in, so that a start-up hook
    // run on activation finds the key and the timeout already set.
    metrics.SetActive(false);
    auto& metricsLauncher = metrics.AddComponent<MetricsLauncher>();
    metricsLauncher.apiKey = settings.metricsApiKey;
    metricsLauncher.sessionTimeoutSec = settings.metricsSessionTimeoutSec;
    metrics.SetActive(true);

    Log("Attribution launcher: starting the attribution back end");
    engine::GameObject& attribution =
        scene().CreateObject("AttributionLauncher", &self.transform());
    attribution.SetActive(false);
    auto& attributionLauncher = attribution.AddComponent<AttributionLauncher>();
    attributionLauncher.devKey = settings.attributionDevKey;
    attributionLauncher.appId = settings.attributionAppId;
    attributionLauncher.getConversionData = true;
    attribution.SetActive(true);

    Log("Service run");
    // The order here is the order of the fan-out. The launchers are activated before this because
    // AttributionAdapter::Initialize does nothing while AttributionSdk::Instance is null.
    _adapters = {&self.AddComponent<MetricsAdapter>(), &self.AddComponent<AttributionAdapter>()};
    ForEachAdapter([&](IAnalyticsAdapter& a) { a.Initialize(settings); });
}

void AnalyticsService::VideoAdsAvailable(const std::string& adType, const std::string& placement,
                                         const std::string& result) {
    Log("VideoAdsAvailable - ad_type: ", adType, ", placement: ", placement, ", result: ", result);
    ForEachAdapter([&](IAnalyticsAdapter& a) { a.VideoAdsAvailable(adType, placement, result); });
}

void AnalyticsService::VideoAdsStarted(const std::string& adType, const std::string& placement,
                                       const std::string& result) {
    Log("VideoAdsStarted - ad_type: ", adType, ", placement: ", placement, ", result: ", result);
    ForEachAdapter([&](IAnalyticsAdapter& a) { a.VideoAdsStared(adType, placement, result); });
}

// Logs a try line for each call, also for one that is then dropped; the sent line comes from
// SendVideoAdsWatch.
void AnalyticsService::VideoAdsWatch(const std::string& adType, const std::string& placement,
                                     const std::string& result, int32_t priority) {
    Log("try VideoAdsWatch - ad_type: ", adType, ", placement: ", placement, ", result: ", result);
    // Banners skip the wait and leave a waiting report of another ad type untouched.
    if (adType == "banner") {
        ForEachAdapter([&](IAnalyticsAdapter& a) { a.VideoAdsWatch(adType, placement, result); });
        return;
    }
    // Only a strictly higher priority replaces the waiting report, so the first of two equals
    // wins. With nothing waiting _priority is 0, so a priority of 0 or less is not reported. Calls
    // with 1, 3 and 2 in one wait send the report of the 3.
    if (_priority >= priority) return;
    _adType = adType;
    _placement = placement;
    _result = result;
    _priority = priority;
    // One send is scheduled per wait; a later call with a higher priority swaps the stored names
    // but does not postpone the send.
    if (!_sendPending) {
        _sendPending = true;
        Invoke(&AnalyticsService::SendVideoAdsWatch, 1.f);
    }
}

void AnalyticsService::SendVideoAdsWatch() {
    Log("sent VideoAdsWatch - ad_type: ", _adType, ", placement: ", _placement,
        ", result: ", _result);
    ForEachAdapter([&](IAnalyticsAdapter& a) { a.VideoAdsWatch(_adType, _placement, _result); });
    // Opens the next wait. If the priority were not reset as well, a later watch of the same or a
    // lower priority would be dropped.
    _sendPending = false;
    _priority = 0;
}

void AnalyticsService::RateUs(const std::string& showReason, int32_t rateResult) {
    Log("RateUs - show_reason: ", showReason, ", rate_result: ", rateResult);
    ForEachAdapter([&](IAnalyticsAdapter& a) { a.RateUs(showReason, rateResult); });
}

int32_t AnalyticsService::Elapsed(int32_t& startTime) {
    if (startTime < 0) return -1;
    const int32_t time = WholeSecondsNow() - startTime;
    // Closing the start makes a second finish without a new start report -1: a start at 40
    // finished at 55 gives 15 once, then -1.
    startTime = -1;
    return time;
}

void AnalyticsService::LevelStart(const LevelInfo* levelInfo, const std::string& gameMode) {
    // A second start before a finish overwrites the first, so the time counts from the latest
    // start.
    _levelStartTime = WholeSecondsNow();
    Log("LevelStart - level_info: ", Text(levelInfo), ", game_mode: ", gameMode);
    ForEachAdapter([&](IAnalyticsAdapter& a) { a.LevelStart(levelInfo, gameMode); });
}

void AnalyticsService::LevelFinish(const LevelInfo* levelInfo, const std::string& gameMode,
                                   const std::string& result, int32_t progress,
                                   int32_t continueCount) {
    // Read once, before the log line, since Elapsed clears the start: the log and the adapters
    // must share this one value.
    const int32_t time = Elapsed(_levelStartTime);
    Log("LevelFinish - level_info: ", Text(levelInfo), ", game_mode: ", gameMode,
        ", result: ", result, ", time: ", time, ", progress: ", progress,
        ", continue: ", continueCount);
    ForEachAdapter([&](IAnalyticsAdapter& a) {
        a.LevelFinish(levelInfo, gameMode, result, time, progress, continueCount);
    });
}

void AnalyticsService::StageStart(const LevelInfo* levelInfo, const StageInfo* stageInfo) {
    _stageStartTime = WholeSecondsNow();
    Log("StageStart - level_info: ", Text(levelInfo), ", stage_info: ", Text(stageInfo));
    ForEachAdapter([&](IAnalyticsAdapter& a) { a.StageStart(levelInfo, stageInfo); });
}

void AnalyticsService::StageFinish(const LevelInfo* levelInfo, const StageInfo* stageInfo,
                                   const std::string& result, int32_t progress,
                                   int32_t continueCount) {
    // Stages have a start of their own, so finishing one leaves the level's time running.
    const int32_t time = Elapsed(_stageStartTime);
    Log("StageFinish - level_info: ", Text(levelInfo), ", stage_info: ", Text(stageInfo),
        ", result: ", result, ", time: ", time, ", progress: ", progress,
        ", continue: ", continueCount);
    ForEachAdapter([&](IAnalyticsAdapter& a) {
        a.StageFinish(levelInfo, stageInfo, result, time, progress, continueCount);
    });
}

void AnalyticsService::Tutorial(const std::string& stepName) {
    Log("Tutorial - step_name: ", stepName);
    ForEachAdapter([&](IAnalyticsAdapter& a) { a.Tutorial(stepName); });
}

void AnalyticsService::Technical(const std::string& stepName, bool firstStart) {
    Log("Technical - step_name: ", stepName, ", first_start: ", Bool(firstStart));
    ForEachAdapter([&](IAnalyticsAdapter& a) { a.Technical(stepName, firstStart); });
}

void AnalyticsService::LevelUp(int32_t level) {
    Log("LevelUp - level: ", level);
    ForEachAdapter([&](IAnalyticsAdapter& a) { a.LevelUp(level); });
}

void AnalyticsService::Errors(const std::string& type, const std::string& place,
                              const std::string& errorName) {
    Log("Errors - type: ", type, ", place: ", place, ", error_name: ", errorName);
    ForEachAdapter([&](IAnalyticsAdapter& a) { a.Errors(type, place, errorName); });
}

void AnalyticsService::SkinUnlock(const std::string& skinType, const std::string& skinName,
                                  const std::string& skinRarity, const std::string& unlockType) {
    Log("SkinUnlock - skin_type: ", skinType, ", skin_name: ", skinName,
        ", skin_rarity: ", skinRarity, ", unlock_type: ", unlockType);
    ForEachAdapter(
        [&](IAnalyticsAdapter& a) { a.SkinUnlock(skinType, skinName, skinRarity, unlockType); });
}

void AnalyticsService::CustomEvent(const std::string& action, const EventParams& eventParams,
                                   bool sendInstant) {
    // The parameters and sendInstant go to the adapters but not into the log.
    Log("CustomEvent - action: ", action);
    ForEachAdapter([&](IAnalyticsAdapter& a) { a.CustomEvent(action, eventParams, sendInstant); });
}

// The time here is the caller's number, passed on as it is; neither the level nor the stage start
// is read.
void AnalyticsService::ShopEvent(const std::string& action, const std::string& category,
                                 const std::string& itemId, const std::string& value,
                                 int32_t progress, const std::string& reason, int32_t levelCount,
                                 int32_t time, int32_t throws) {
    Log("ShopEvent - action: ", action, ", category: ", category, ", item_id: ", itemId,
        ", value: ", value, ", progress: ", progress, " reason: ", reason,
        ", level_count: ", levelCount, ", time: ", time, ", throws: ", throws);
    ForEachAdapter([&](IAnalyticsAdapter& a) {
        a.ShopEvent(action, category, itemId, value, progress, reason, levelCount, time, throws);
    });
}

void AnalyticsService::OpenWindowEvent(const std::string& windowId, int32_t levelCount,
                                       int32_t time, int32_t throws) {
    Log("OpenWindowEvent - window_id: ", windowId, ", level_count: ", levelCount, ", time: ", time,
        ", throws: ", throws);
    ForEachAdapter(
        [&](IAnalyticsAdapter& a) { a.OpenWindowEvent(windowId, levelCount, time, throws); });
}

}  // namespace game
