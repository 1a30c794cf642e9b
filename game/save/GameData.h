#pragma once

#include <cstdint>

namespace game {

// The player's progress and settings ("/gameData.dat"). Fields in file order.
struct GameData {
    int32_t level = 0;
    int32_t coins = 0;
    int32_t highScore = 0;
    int32_t gameStarts = 0;  // 0 when loaded: this is the first start
    bool rateUsWasMade = false;
    float rateUsTimestamp = 0;  // kept in the file, never used
    bool settingsVibration = true;
    bool settingsSounds = true;
    bool settingsMusic = true;
    int32_t itemBombs = 0;
    int32_t itemHearts = 0;
    bool show64 = false;
    bool show128 = false;
    bool show256 = false;
    int32_t fireNumber = 0;
    bool tosAccepted = false;
    // Set once the record was loaded at start; the game writes it only while this is true.
    bool inited = false;
    float timeOnLevel = 0;

    bool operator==(const GameData&) const = default;
};

}  // namespace game
