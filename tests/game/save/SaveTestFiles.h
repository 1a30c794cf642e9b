#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace game::test {

// The golden save files (tests/golden/nrbf, described in its README), each with its JSON dump.
inline const char* const GOLDEN_NAMES[] = {
    "analytics_new",       "analytics_used",    "gamedata_full",         "gamedata_new",
    "gamedata_wrong_root", "leveldata_20cubes", "leveldata_3cubes_cap4", "leveldata_new",
    "shop_ads_removed",    "shop_bought",       "shop_defaults",         "shop_new",
    "shop_shared_string"};

std::vector<uint8_t> ReadGoldenBytes(const std::string& name);  // NAME.dat
std::string ReadGoldenText(const std::string& name);            // NAME.json

}  // namespace game::test
