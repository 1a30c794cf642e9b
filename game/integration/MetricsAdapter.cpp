/*
 * Turns analytics calls into an event name with a parameter map and hands both to the metrics back
 * end through Report. Level and stage events start from the map LevelKeys builds, and the three
 * video ad events share AdEvent. Whether an event also flushes the buffer is fixed for its kind,
 * except in CustomEvent, where the caller decides. The adapter looks up MetricsSdk::Instance each
 * time instead of keeping a pointer, so events sent while no back end exists are dropped without a
 * log line.
 */
#include "game/integration/MetricsAdapter.h"

#include "engine/platform/Platform.h"
#include "game/integration/AnalyticsEvents.h"
#include "game/integration/IntegrationSettings.h"
#include "game/integration/InternetStatusService.h"
#include "game/integration/MetricsSdk.h"

namespace game {

namespace {
using E = AnalyticsEvents;
using Str = std::string;

// Gives false when the status service does not exist, so an unknown state is reported as offline.
bool Connected() {
    return InternetStatusService::Instance &&
           InternetStatusService::Instance->IsConnectedToInternet();
}

// A null level or stage adds no keys: LevelStart leaves the stage at its default and gets the
// level keys alone, while a stage event with both records gets 7 + 3 = 10.
EventParams LevelKeys(const LevelInfo* level, const StageInfo* stage = nullptr) {
    EventParams p;
    LevelInfo::ParseAndAddLevelInfo(level, p);
    StageInfo::ParseAndAddStageInfo(stage, p);
    return p;
}
}  // namespace

// The event must be recorded before the flush, or it would wait in the buffer for the next one. A
// flush writes the whole buffer, so it also carries events reported earlier with flush false.
void MetricsAdapter::Report(std::string_view name, const EventParams& params, bool flush) {
    MetricsSdk* sdk = MetricsSdk::Instance;
    if (!sdk) return;
    sdk->ReportEvent(name, params);
    if (flush) sdk->SendEventsBuffer();
}

// The back end must exist by now, since nothing else in this class sets the profile id later.
void MetricsAdapter::Initialize(const IntegrationSettings&) {
    if (MetricsSdk::Instance) MetricsSdk::Instance->SetUserProfileID(engine::InstallationId::Get());
}

// The connection state is read at the moment of the event, not passed in by the caller.
void MetricsAdapter::AdEvent(const char* name, const Str& adType, const Str& placement,
                             const Str& result) {
    EventParams p;
    p.Add(E::AD_TYPE, adType);
    p.Add(E::PLACEMENT, placement);
    p.Add(E::RESULT, result);
    p.Add(E::CONNECTION, Connected());
    Report(name, p, false);
}

void MetricsAdapter::VideoAdsAvailable(const Str& t, const Str& p, const Str& r) {
    AdEvent(E::VIDEO_ADS_AVAILABLE, t, p, r);
}

void MetricsAdapter::VideoAdsStared(const Str& t, const Str& p, const Str& r) {
    AdEvent(E::VIDEO_ADS_STARTED, t, p, r);
}

void MetricsAdapter::VideoAdsWatch(const Str& t, const Str& p, const Str& r) {
    AdEvent(E::VIDEO_ADS_WATCH, t, p, r);
}

void MetricsAdapter::RateUs(const Str& showReason, int32_t rateResult) {
    EventParams p;
    p.Add(E::SHOW_REASON, showReason);
    p.Add(E::RATE_RESULT, rateResult);
    Report(E::RATE_US, p, false);
}

void MetricsAdapter::LevelStart(const LevelInfo* level, const Str& gameMode) {
    EventParams p = LevelKeys(level);
    p.Add(E::GAME_MODE, gameMode);
    Report(E::LEVEL_START, p, true);
}

// With a level given, the event carries its 7 keys and 5 more, 12 if no key repeats; with a null
// level just the 5.
void MetricsAdapter::LevelFinish(const LevelInfo* level, const Str& gameMode, const Str& result,
                                 int32_t time, int32_t progress, int32_t continueCount) {
    EventParams p = LevelKeys(level);
    p.Add(E::GAME_MODE, gameMode);
    p.Add(E::RESULT, result);
    p.Add(E::TIME, time);
    p.Add(E::PROGRESS, progress);
    p.Add(E::CONTINUE, continueCount);
    Report(E::LEVEL_FINISH, p, true);
}

void MetricsAdapter::StageStart(const LevelInfo* level, const StageInfo* stage) {
    Report(E::STAGE_START, LevelKeys(level, stage), true);
}

void MetricsAdapter::StageFinish(const LevelInfo* level, const StageInfo* stage, const Str& result,
                                 int32_t time, int32_t progress, int32_t continueCount) {
    EventParams p = LevelKeys(level, stage);
    p.Add(E::RESULT, result);
    p.Add(E::TIME, time);
    p.Add(E::PROGRESS, progress);
    p.Add(E::CONTINUE, continueCount);
    Report(E::STAGE_FINISH, p, true);
}

void MetricsAdapter::Tutorial(const Str& stepName) {
    EventParams p;
    p.Add(E::STEP_NAME, stepName);
    Report(E::TUTORIAL, p, true);
}

void MetricsAdapter::Technical(const Str& stepName, bool firstStart) {
    EventParams p;
    p.Add(E::STEP_NAME, stepName);
    p.Add(E::FIRST_START, firstStart);
    Report(E::TECHNICAL, p, true);
}

void MetricsAdapter::LevelUp(int32_t level) {
    EventParams p;
    p.Add(E::LEVEL, level);
    Report(E::LEVEL_UP, p, false);
}

// Flushed at once, so the record is handed to the file even if the error ends the game soon after.
void MetricsAdapter::Errors(const Str& type, const Str& place, const Str& errorName) {
    EventParams p;
    p.Add(E::TYPE, type);
    p.Add(E::PLACE, place);
    p.Add(E::ERROR_NAME, errorName);
    Report(E::ERRORS, p, true);
}

void MetricsAdapter::SkinUnlock(const Str& skinType, const Str& skinName, const Str& skinRarity,
                                const Str& unlockType) {
    EventParams p;
    p.Add(E::SKIN_TYPE, skinType);
    p.Add(E::SKIN_NAME, skinName);
    p.Add(E::SKIN_RARITY, skinRarity);
    p.Add(E::UNLOCK_TYPE, unlockType);
    Report(E::SKIN_UNLOCK, p, false);
}

// The action itself becomes the event name and the parameters go through unchanged, whereas
// ShopEvent has a fixed name and sends its action as a parameter.
void MetricsAdapter::CustomEvent(const Str& action, const EventParams& eventParams,
                                 bool sendInstant) {
    Report(action, eventParams, sendInstant);
}

void MetricsAdapter::ShopEvent(const Str& action, const Str& category, const Str& itemId,
                               const Str& value, int32_t progress, const Str& reason,
                               int32_t levelCount, int32_t time, int32_t throws) {
    EventParams p;
    p.Add(E::ACTION, action);
    p.Add(E::CATEGORY, category);
    p.Add(E::ITEM_ID, itemId);
    p.Add(E::VALUE, value);
    p.Add(E::PROGRESS, progress);
    p.Add(E::REASON, reason);
    p.Add(E::LEVEL_COUNT, levelCount);
    p.Add(E::TIME, time);
    p.Add(E::THROWS, throws);
    Report(E::SHOP, p, false);
}

void MetricsAdapter::OpenWindowEvent(const Str& windowId, int32_t levelCount, int32_t time,
                                     int32_t throws) {
    EventParams p;
    p.Add(E::WINDOW_ID, windowId);
    p.Add(E::LEVEL_COUNT, levelCount);
    p.Add(E::TIME, time);
    p.Add(E::THROWS, throws);
    Report(E::OPEN_WINDOW, p, false);
}

}  // namespace game
