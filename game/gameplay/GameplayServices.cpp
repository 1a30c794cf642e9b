/*
 * Turns each service pointer that is still null into its name; a service added to the struct is
 * checked only once it is in this table.
 */
#include "game/gameplay/GameplayServices.h"

namespace game {

std::vector<std::string> GameplayServices::Missing() const {
    std::vector<std::string> missing;
    const std::pair<const void*, const char*> all[] = {
        {startup, "startup"}, {hud, "hud"},         {music, "music"},     {ads, "ads"},
        {windows, "windows"}, {reports, "reports"}, {haptics, "haptics"}, {effects, "effects"}};
    for (const auto& [service, name] : all)
        if (!service) missing.emplace_back(name);
    return missing;
}

}  // namespace game
