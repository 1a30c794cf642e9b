/*
 * Turns level and stage records into log text or into event parameters. Both ParseAndAdd functions
 * pass each field through AddOrReport under the key constants of their record, so a level and a
 * stage can share one map as long as no key repeats.
 */
#include "game/integration/LevelInfo.h"

#include "engine/core/Core.h"

namespace game {

namespace {
const char* Bool(bool b) {
    return b ? "True" : "False";
}

// Goes by Add's return value and does not stop the caller: if level_name is already taken, the
// remaining keys are still added.
void AddOrReport(EventParams& map, const char* key, AnalyticsValue value) {
    if (!map.Add(key, std::move(value)))
        engine::Log::Error(std::string("[ANALYTICS] -> the event already has the key ") + key);
}
}  // namespace

std::string LevelInfo::ToString() const {
    return "LevelNumber: " + std::to_string(LevelNumber) + ", LevelName: " + LevelName +
           ", LevelCount: " + std::to_string(LevelCount) + ", LevelDiff: " + LevelDiff +
           ", LevelLoop: " + std::to_string(LevelLoop) + ", LevelRandom: " + Bool(LevelRandom) +
           ", LevelType: " + LevelType;
}

void LevelInfo::ParseAndAddLevelInfo(const LevelInfo* info, EventParams& map) {
    if (!info) return;
    AddOrReport(map, LEVEL_NUMBER, info->LevelNumber);
    AddOrReport(map, LEVEL_NAME, info->LevelName);
    AddOrReport(map, LEVEL_COUNT, info->LevelCount);
    AddOrReport(map, LEVEL_DIFF, info->LevelDiff);
    AddOrReport(map, LEVEL_LOOP, info->LevelLoop);
    AddOrReport(map, LEVEL_RANDOM, info->LevelRandom);
    AddOrReport(map, LEVEL_TYPE, info->LevelType);
}

std::string StageInfo::ToString() const {
    return "StageNumber: " + std::to_string(StageNumber) + ", StageName: " + StageName +
           ", StageCount: " + std::to_string(StageCount);
}

// A null stage leaves the map as it was, so a caller without a stage can pass its pointer
// unchecked.
void StageInfo::ParseAndAddStageInfo(const StageInfo* info, EventParams& map) {
    if (!info) return;
    AddOrReport(map, STAGE_NUMBER, info->StageNumber);
    AddOrReport(map, STAGE_NAME, info->StageName);
    AddOrReport(map, STAGE_COUNT, info->StageCount);
}

}  // namespace game
