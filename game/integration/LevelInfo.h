#pragma once

#include <cstdint>
#include <string>

#include "game/integration/EventParams.h"

namespace game {

// A level as analytics describes it.
struct LevelInfo {
    static constexpr const char* LEVEL_NUMBER = "level_number";
    static constexpr const char* LEVEL_NAME = "level_name";
    static constexpr const char* LEVEL_COUNT = "level_count";
    static constexpr const char* LEVEL_DIFF = "level_diff";
    static constexpr const char* LEVEL_LOOP = "level_loop";
    static constexpr const char* LEVEL_RANDOM = "level_random";
    static constexpr const char* LEVEL_TYPE = "level_type";

    int32_t LevelNumber = 0;
    std::string LevelName;
    int32_t LevelCount = 0;
    std::string LevelDiff;
    int32_t LevelLoop = 0;
    bool LevelRandom = false;
    std::string LevelType;

    std::string ToString() const;
    // Adds the seven keys in the order above; nothing for a null record. A key the map already
    // holds is an error: it is logged and that key skipped.
    static void ParseAndAddLevelInfo(const LevelInfo* levelInfo, EventParams& toDictionary);
};

// A stage inside a level.
struct StageInfo {
    static constexpr const char* STAGE_NUMBER = "stage_number";
    static constexpr const char* STAGE_NAME = "stage_name";
    static constexpr const char* STAGE_COUNT = "stage_count";

    int32_t StageNumber = 0;
    std::string StageName;
    int32_t StageCount = 0;

    std::string ToString() const;
    static void ParseAndAddStageInfo(const StageInfo* stageInfo, EventParams& toDictionary);
};

}  // namespace game
